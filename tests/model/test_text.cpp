/*
 * Table-driven checks of the kelvaro text helpers: mask formatting, the short round-trip float
 * form, lenient number reading, the strict number test, simple fractions, single-precision reading
 * with a chosen overflow rule, and saturating conversion to a 64-bit integer. Each test feeds a
 * table of inputs and compares the helper's output with the expected result; no test shares state
 * with another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/text.h"

using kelvaro::format;
using kelvaro::plain;
using kelvaro::toInt;
using kelvaro::val;

// Some values are written as float literals, so the expected text is for the float's rounded value
// widened to double.
struct MaskCase {
  double value;
  const char* mask;
  const char* expected;
};

// A '#' digit prints nothing when zero ("##" on 0 gives "", 0.85 gives ".850"), a '0' digit always
// prints, and halves round away from zero (2.5 and -2.5 give "3" and "-3"). Sections split by ';'
// hold the positive, negative and zero forms; -0.000001 rounds to zero and takes the zero section.
TEST(Format, MasksOfTheProgram) {
  const MaskCase cases[] = {
      {1.5382f, "#.000", "1.538"},
      {0.85f, "#.000", ".850"},
      {1.0, "#.#", "1."},
      {4.0, "#.0", "4.0"},
      {0.0, "##", ""},
      {1.0, "##", "1"},
      {155501, "00000000", "00155501"},
      {-0.5, ".0000", "-.5000"},
      {0.5, ".0000", ".5000"},
      {0.0, ".0000", ".0000"},
      {12.34567, "##.0000", "12.3457"},
      {123.4, "##.0000", "123.4000"},
      {1.0 / 3, ".000", ".333"},
      {1.0, ".000", "1.000"},
      {0.25, "\\ 0.00000;-0.00000;\\ 0.00000", " 0.25000"},
      {-0.25, "\\ 0.00000;-0.00000;\\ 0.00000", "-0.25000"},
      {0.0, "\\ 0.00000;-0.00000;\\ 0.00000", " 0.00000"},
      {-0.000001, "\\ 0.00000;-0.00000;\\ 0.00000", " 0.00000"},
      {2.5, "###", "3"},
      {-2.5, "###", "-3"},
      {0.0004, "#.000", ".000"},
      {0.0005, "#.000", ".001"},
      {1234567.0, "#.0", "1234567.0"},
      {0.96, "#.#", "1."},
      {1e20, "#.0", "100000000000000000000.0"},  // beyond the integer fast path
      {-2.5e19, "##.0000", "-25000000000000000000.0000"},
  };
  for (const MaskCase& k : cases)
    EXPECT_EQ(format(k.value, k.mask), k.expected) << k.value << " under " << k.mask;
}

TEST(Format, PlainShortForm) {
  struct {
    float value;
    const char* expected;
  } cases[] = {
      {1.5382f, "1.5382"},
      {90.0f, "90"},
      {0.85f, "0.85"},
      {-0.25f, "-0.25"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {12.748f, "12.748"},
      {0.0001f, "0.0001"},
      {-0.00005f, "-0.00005"},
      {1234567.0f, "1234567"},
      {1e10f, "10000000000"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(plain(k.value), k.expected) << k.value;
    // The short form must keep enough digits for val to give back the same float, for example
    // 1.5382f.
    EXPECT_EQ(static_cast<float>(val(plain(k.value))), k.value) << k.value;  // reads back
  }
  // A value near the float maximum must also read back without overflowing.
  EXPECT_EQ(static_cast<float>(val(plain(3e38f))), 3e38f);
}

// val skips leading blanks and stops at the first character that cannot continue a number, giving
// 0 when no number starts there; "2e" reads 2, and "- 1" reads 0 because the sign must touch a
// digit.
TEST(Val, LenientReading) {
  struct {
    const char* text;
    double expected;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"1.5", 1.5},
      {"  1.5xyz", 1.5},
      {"\t-2.25, 3", -2.25},
      {"0.1234(5)", 0.1234},
      {"00155501", 155501},
      {".5", 0.5},
      {"-.5", -0.5},
      {"+3", 3},
      {"5.", 5},
      {"1e3", 1000},
      {"2e", 2},
      {"inf", 0},
      {"nan", 0},
      {"0x1A", 0},
      {"- 1", 0},
      {"1,5", 1},
  };
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(val(k.text), k.expected) << '"' << k.text << '"';
  // Past the double range only a finite result is required.
  EXPECT_TRUE(std::isfinite(val("1e999")));
}

// One number with optional surrounding blanks and a parenthesised uncertainty; "0.110(l0)" shows
// that the text inside the parentheses is not checked for digits.
TEST(IsNumber, OneNumberWithItsUncertaintyAndNothingElse) {
  struct {
    const char* text;
    bool number;
  } cases[] = {
      {"10.234(3)", true}, {"0.12(3)", true}, {" -.5\t", true},    {"+3", true},   {"5.", true},
      {"1e-3", true},      {"2E+5", true},    {"0.110(l0)", true}, {"", false},    {" ", false},
      {"abc", false},      {"0.3x", false},   {"9,3", false},      {"1/4", false}, {".", false},
      {"-", false},        {"1e", false},     {"e5", false},       {"- 1", false}, {"inf", false},
      {"nan", false},      {"0x1A", false},   {"1 2", false},      {"(3)", false},
  };
  for (const auto& k : cases)
    EXPECT_EQ(kelvaro::isNumber(k.text), k.number) << '"' << k.text << '"';
}

// Only a signed integer over a nonzero integer qualifies; anything else gives an empty optional.
TEST(FractionValue, SimpleFractionsOnly) {
  EXPECT_EQ(kelvaro::fractionValue("1/4"), 0.25);
  EXPECT_EQ(kelvaro::fractionValue(" -3/4 "), -0.75);
  EXPECT_EQ(kelvaro::fractionValue("+2/3"), 2.0 / 3.0);
  for (const char* text : {"1/0", "1/", "/4", "1.5/2", "a/4", "1/4x", "1//4", "0.25", "-/4"})
    EXPECT_FALSE(kelvaro::fractionValue(text).has_value()) << text;
}

// In range both rules agree; past the float range zero gives 0 and saturate gives plus or minus
// the float maximum, while 1e-60 gives 0 under both.
TEST(ValSingle, TheCallerChoosesWhatPastTheRangeReads) {
  using kelvaro::PastSingle;
  using kelvaro::valSingle;
  constexpr float most = std::numeric_limits<float>::max();
  struct {
    const char* text;
    float zero, saturate;
  } cases[] = {
      {"1.5(2)", 1.5f, 1.5f}, {"", 0, 0},          {"x", 0, 0},        {"3.4e38", 3.4e38f, 3.4e38f},
      {"1e60", 0, most},      {"-1e60", 0, -most}, {"1e400", 0, most}, {"1e-60", 0, 0},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(valSingle(k.text, PastSingle::zero), k.zero) << k.text;
    EXPECT_EQ(valSingle(k.text, PastSingle::saturate), k.saturate) << k.text;
  }
}

// Truncation is toward zero, out-of-range values clamp to the int64 limits, and NaN gives 0.
TEST(ToInt, TruncatesAndSaturates) {
  EXPECT_EQ(toInt(2.9), 2);
  EXPECT_EQ(toInt(-2.9), -2);
  EXPECT_EQ(toInt(1e30), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(toInt(-1e30), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(toInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(toInt(val("99999999999999999999999")), std::numeric_limits<std::int64_t>::max());
}

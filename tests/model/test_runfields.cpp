// Reading the run dialogs' fields and bringing the runs to atoms that exist.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>

#include "model/module1.h"
#include "model/runfields.h"

namespace {

namespace M = Module1;
using Int = std::int64_t;
// The largest 64-bit value. A field whose number overflows upward reads as this, and one that
// overflows downward reads as big - 1, the lowest value.
constexpr Int big = std::numeric_limits<Int>::max();

// Resets the shared model state before each test, so natom and the other globals never carry over
// from an earlier test.
class RunFields : public ::testing::Test {
 protected:
  void SetUp() override { M::reset(); }
};

// Fractions truncate toward zero, leading spaces are skipped and reading stops at the first
// character past the number, so "  12x" gives 12. Empty, non-numeric, inf and nan text all give 0.
TEST_F(RunFields, FieldsReadAsWholeNumbersWithoutOverflow) {
  const struct {
    const char* text;
    Int value;
  } cases[] = {
      {"2.7", 2},    {"-2.7", -2},         {"", 0},
      {"abc", 0},    {"  12x", 12},        {"00155501", 155501},
      {"1e30", big}, {"-1e30", -big - 1},  {"inf", 0},
      {"nan", 0},    {"1256504", 1256504},
  };
  for (const auto& c : cases) EXPECT_EQ(M::readRunValue(c.text), c.value) << c.text;
}

// A comma ends the number, so "2,5" reads as 2. Values past the float range clamp to plus or minus
// FLT_MAX.
TEST_F(RunFields, DistancesReadAsSinglesWithoutOverflow) {
  const struct {
    const char* text;
    float value;
  } cases[] = {{"2,5", 2},          {"1.6", 1.6f}, {"", 0},   {"1e50", FLT_MAX},
               {"-1e50", -FLT_MAX}, {"inf", 0},    {"nan", 0}};
  for (const auto& c : cases) EXPECT_EQ(M::readSingle(c.text), c.value) << c.text;
}

// Ends compare by atom, the code's digits above 100000, so 355502 and 155501 swap while 165501 and
// 155501, both atom 1, keep their order. An empty or negative end becomes 1, anything past natom
// becomes natom, and no atoms gives 1..1.
TEST_F(RunFields, OriginRunsOfCodes) {
  const struct {
    const char* what;
    Int natom, first, last, wantFirst, wantLast;
  } cases[] = {
      {"out of order", 11, 5, 2, 2, 5},
      {"empty last after a first", 11, 7, 0, 1, 7},
      {"both empty", 11, 0, 0, 1, 1},
      {"first empty", 11, 0, 4, 1, 4},
      {"codes out of order by atom", 11, 355502, 155501, 155501, 355502},
      {"equal atoms never exchanged", 11, 165501, 155501, 165501, 155501},
      {"atom past the list", 11, 1256504, 1256504, 11, 11},
      {"plain number past the list", 11, 3, 99, 3, 11},
      {"too large for an integer", 11, big, big, 11, 11},
      {"negative first", 11, -3, 5, 1, 5},
      {"negative last", 11, 5, -2, 1, 5},
      {"both negative", 11, -4, -9, 1, 1},
      {"negative code", 11, -1256504, 4, 1, 4},
      {"no atoms", 0, 5, 2, 1, 1},
  };
  for (const auto& c : cases) {
    M::natom = c.natom;
    Int first = c.first, last = c.last;
    M::normaliseCodeRun(first, last);
    EXPECT_EQ(first, c.wantFirst) << c.what;
    EXPECT_EQ(last, c.wantLast) << c.what;
  }
}

// Codes reduce to their atom before clamping, so 1256504 gives 12 and 1556504 gives 15. Unlike an
// origin run, an empty parameter list gives 0..0.
TEST_F(RunFields, TargetRunsOfAtomNumbers) {
  const struct {
    const char* what;
    Int natom, first, last, wantFirst, wantLast;
  } cases[] = {
      {"out of order", 20, 9, 3, 3, 9},
      {"empty last after a first", 20, 5, 0, 1, 5},
      {"both empty", 20, 0, 0, 1, 1},
      {"a code counts as its atom", 20, 1256504, 1556504, 12, 15},
      {"past the list", 11, 1256504, 30, 11, 11},
      {"negative", 20, -2, 4, 1, 4},
      {"too large for an integer", 20, 1, big, 1, 20},
      {"no atoms", 0, 3, 5, 0, 0},
  };
  for (const auto& c : cases) {
    M::natom = c.natom;
    Int first = c.first, last = c.last;
    M::normaliseAtomRun(first, last);
    EXPECT_EQ(first, c.wantFirst) << c.what;
    EXPECT_EQ(last, c.wantLast) << c.what;
  }
}

}  // namespace

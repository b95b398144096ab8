#include <gtest/gtest.h>

#include "model/textutil.h"

using Module1::aright;
using Module1::cpos;
using Module1::removespace;

TEST(Cpos, SetOrderDecidesNotPosition) {
  const std::string commaTab = ",\t";
  struct {
    std::string s;
    std::string set;
    std::int64_t start;
    std::int64_t expected;
  } cases[] = {
      {"1.5, 2.0\t3", commaTab, 0, 3},
      {"1.5\t2.0, 3", commaTab, 0, 7},  // a comma anywhere wins over an earlier tab
      {"1.5\t2.0", commaTab, 0, 3},
      {"abc", ",", 0, -1},
      {"a,b,c", ",", 2, 3},
      {"a,b,c", ",", 5, -1},  // past the last character
      {"a,b,c", ",", 99, -1},
      {"a,b", "", 0, -1},  // empty set
      {"", ",", 0, -1},
      {"-X+1/2", "+-xyz", 1, 2},  // "+" is tried before "-" and the letters
      {"0.5-X", "+-xyz", 1, 3},
      {"0.5X", "+-xyz", 1, 3},          // letters compare without regard to case
      {"C12(3)", "(1234567890", 0, 3},  // "(" first, whatever comes earlier
      {"C12", "(1234567890", 0, 1},
  };
  for (const auto& k : cases)
    EXPECT_EQ(cpos(k.s, k.set, k.start), k.expected) << '"' << k.s << "\" from " << k.start;
}

TEST(Removespace, TrimsAndCollapsesBlanks) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"  C1   0.1  0.2 ", "C1 0.1 0.2"},
      {"\t x  y\tz \r\n", "x y\tz"},  // inner tabs stay
      {"", ""},
      {"    ", ""},
      {"a", "a"},
  };
  for (const auto& k : cases) EXPECT_EQ(removespace(k.in), k.out) << '"' << k.in << '"';
}

TEST(Aright, RightJustifiesWithAtMostSixBlanks) {
  struct {
    const char* s;
    float n;
    const char* expected;
  } cases[] = {
      {"C12", 6, "   C12"},
      {"Carbon12", 6, "rbon12"},
      {"7", 3, "  7"},
      {"123456789", 8.9f, "23456789"},  // the count is truncated
      {"", 3, "   "},
      {"x", 10, "      x"},  // never more than six blanks in front
      {"C1", 0, ""},
      {"C1", -2, ""},
      {"\xC3\x85", 3, "  \xC3\x85"},  // Å is one character
      {"Mg\xC3\x85x", 3, "g\xC3\x85x"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(aright(k.s, k.n), k.expected) << '"' << k.s << "\" in " << k.n;
}

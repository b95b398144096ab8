// The atom style code: how a code reads, how the Atom Styles dialog forms and writes it.

#include <gtest/gtest.h>

#include "model/atomstyle.h"

namespace {

using namespace Module1;

TEST(AtomStyle, DecodeEveryCodeToSomethingDrawable) {
  struct {
    float code;
    AtomStyle drawn;
  } cases[] = {
      {12, {stylePrincipal, 1, false}},  // the default of a new atom
      {14, {styleHollow, 1, false}},     // an atom read from a file without a style
      {21, {styleShaded, 2, false}},
      {143, {styleQuadrant, 4, true}},
      {194, {styleHollow, 9, true}},
      {93.9f, {styleQuadrant, 9, false}},  // cut to an integer first
      {10, {stylePrincipal, 1, false}},    // style digit 0
      {17, {stylePrincipal, 1, false}},    // a digit without a style
      {3, {styleQuadrant, 1, false}},      // colour part 0: no colour of the table
      {103, {styleQuadrant, 1, false}},    // colour part 10: entry 0, not a black blot
      {104, {styleHollow, 1, false}},
      {204, {styleHollow, 1, false}},  // beyond the solid range
      {1000004, {styleHollow, 1, false}},
      {-143, {stylePrincipal, 1, false}},  // negative codes
      {-1, {stylePrincipal, 1, false}},
      {1e30f, {stylePrincipal, 1, false}},
  };
  for (const auto& k : cases) {
    const AtomStyle s = decodeStyle(k.code);
    EXPECT_EQ(s.style, k.drawn.style) << k.code;
    EXPECT_EQ(s.colour, k.drawn.colour) << k.code;
    EXPECT_EQ(s.solid, k.drawn.solid) << k.code;
  }
}

TEST(AtomStyle, EncodeAsTheDialogDoes) {
  EXPECT_EQ(encodeStyle(1, false, stylePrincipal), 12);  // the dialog's opening choice
  EXPECT_EQ(encodeStyle(4, true, styleQuadrant), 143);
  EXPECT_EQ(encodeStyle(9, true, styleHollow), 194);
  EXPECT_EQ(encodeStyle(2, false, styleShaded), 21);
  EXPECT_EQ(encodeStyle(0, true, 0), 100);  // no button of either group on
  for (Int colour = 1; colour <= 9; ++colour)
    for (bool solid : {false, true})
      for (Int style = 1; style <= 4; ++style)
        EXPECT_EQ(decodeStyle(encodeStyle(colour, solid, style)),
                  (AtomStyle{style, colour, solid}));
}

TEST(AtomStyle, ListingNames) {
  const char* const names[] = {"            ", "shaded quad ", "principal   ",
                               "quadrant    ", "hollow      ", "            "};
  for (Int digit = 0; digit <= 5; ++digit) EXPECT_STREQ(styleName(digit), names[digit]) << digit;
  EXPECT_STREQ(styleName(-3), names[0]);
}

TEST(AtomStyle, AtomNumberFields) {
  struct {
    const char* text;
    Int atom;
  } cases[] = {{"3", 3},
               {"  12", 12},
               {"2.9", 2},
               {"1256504", 12},
               {"155501", 1},
               {"100000", 100000},
               {"100001", 1},
               {"", 0},
               {"x", 0},
               {"-2.7", -2},
               {"0.5", 0},
               {"7(2)", 7},
               {"1e30", 92233720368547}};  // saturated, then a code
  for (const auto& k : cases) EXPECT_EQ(atomNumberField(k.text), k.atom) << '"' << k.text << '"';
}

class StyleAtoms : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    natom = 12;
    for (Int n = 1; n <= maxAtoms; ++n) kind(n) = 12;
  }
  // The atoms whose code is `code`.
  static std::vector<Int> carrying(float code) {
    std::vector<Int> atoms;
    for (Int n = 1; n <= maxAtoms; ++n)
      if (kind(n) == code) atoms.push_back(n);
    return atoms;
  }
};

TEST_F(StyleAtoms, Runs) {
  struct {
    const char* what;
    Int first, last;
    bool acted;
    std::vector<Int> changed;
  } cases[] = {
      {"one atom", 3, 3, true, {3}},
      {"a run", 2, 5, true, {2, 3, 4, 5}},
      {"last below first: the first alone", 7, 0, true, {7}},
      {"cut at the atom count", 10, 400, true, {10, 11, 12}},
      {"first beyond the atom count", 13, 20, true, {}},
      {"a code's atom number beyond any count", 100000, 100000, true, {}},
      {"first 0", 0, 5, false, {}},
      {"negative first, like 0", -3, 5, false, {}},
  };
  for (const auto& k : cases) {
    SetUp();
    EXPECT_EQ(styleAtoms(k.first, k.last, 143), k.acted) << k.what;
    EXPECT_EQ(carrying(143), k.changed) << k.what;
  }
}

}  // namespace

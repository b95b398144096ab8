#include <gtest/gtest.h>

#include <cmath>

#include "model/module1.h"
#include "model/symmetry.h"
#include "model/text.h"

namespace M = Module1;

namespace {

struct Row {
  float x, y, z, t;
};

void expectElement(std::int64_t n, const Row (&rows)[3], const std::string& what) {
  for (int i = 1; i <= 3; ++i) {
    const Row& r = rows[i - 1];
    EXPECT_EQ(M::fs(1, i, n), r.x) << what << " row " << i;
    EXPECT_EQ(M::fs(2, i, n), r.y) << what << " row " << i;
    EXPECT_EQ(M::fs(3, i, n), r.z) << what << " row " << i;
    EXPECT_NEAR(M::ts(i, n), r.t, 1e-7f) << what << " row " << i;
  }
}

// The matrix form the structure file writes for an element.
std::string matrixForm(std::int64_t n) {
  std::string line;
  for (int i = 1; i <= 3; ++i) {
    line += kelvaro::format(M::ts(i, n), ".0000") + " ";
    for (int j = 1; j <= 3; ++j) {
      const float f = M::fs(j, i, n);
      line += f > 0 ? " 1" : f < 0 ? "-1" : " 0";
      line += "xyz"[j - 1];
      line += ' ';
    }
    if (i < 3) line += ',';
  }
  return line;
}

class Symmetry : public ::testing::Test {
 protected:
  void SetUp() override { M::reset(); }
};

}  // namespace

TEST_F(Symmetry, ReadsEquivalentPositions) {
  const Row identity[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  const float sixth = float(1.0 / 6), third = float(1.0 / 3);
  struct {
    const char* text;
    Row rows[3];
  } cases[] = {
      {"x, y, z", {identity[0], identity[1], identity[2]}},
      {"x y z", {identity[0], identity[1], identity[2]}},
      {"x\ty\tz", {identity[0], identity[1], identity[2]}},
      {"X,Y,Z", {identity[0], identity[1], identity[2]}},
      {"-x+1/2, y+1/2, -z", {{-1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, -1, 0}}},
      {"1/2-x,1/2+y,-z", {{-1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, -1, 0}}},
      {"-x+y, -x, z+1/3", {{-1, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, third}}},
      {"-y x-y z+2/3", {{0, -1, 0, 0}, {1, -1, 0, 0}, {0, 0, 1, float(2.0 / 3)}}},
      {"1/2+X,1/2-Y,-Z", {{1, 0, 0, 0.5f}, {0, -1, 0, 0.5f}, {0, 0, -1, 0}}},
      // Signs and any fraction are read exactly; translations are kept in [0, 1).
      {"x-1/2, y, z", {{1, 0, 0, 0.5f}, identity[1], identity[2]}},
      {"x-1/4, y, z", {{1, 0, 0, 0.75f}, identity[1], identity[2]}},
      {"x+1/6, y, z", {{1, 0, 0, sixth}, identity[1], identity[2]}},
      {"x+5/6, y, z", {{1, 0, 0, float(5.0 / 6)}, identity[1], identity[2]}},
      {"-x+1, y, z", {{-1, 0, 0, 0}, identity[1], identity[2]}},
      {"1.5+x, y, z", {{1, 0, 0, 0.5f}, identity[1], identity[2]}},
      {"x, y, -Z+0.5", {identity[0], identity[1], {0, 0, -1, 0.5f}}},
      {"x+3/8, y-1/8, z+1/12", {{1, 0, 0, 0.375f}, {0, 1, 0, 0.875f}, {0, 0, 1, float(1.0 / 12)}}},
      {"x+0.1, y+1/0, z", {{1, 0, 0, 0.1f}, identity[1], identity[2]}},  // 1/0 reads as nothing
      // A blank between a sign and what it signs, an operator number in front as a CIF loop
      // lists it, and quotes around the operator belong to no row.
      {"- x, y, z", {{-1, 0, 0, 0}, identity[1], identity[2]}},
      {"y - x, - x, z + 1/3", {{-1, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, third}}},
      {"1 x,y,z", {identity[0], identity[1], identity[2]}},
      {"12 -x, y+1/2, -z", {{-1, 0, 0, 0}, {0, 1, 0, 0.5f}, {0, 0, -1, 0}}},
      {"2 'x, -y, z+1/2'", {identity[0], {0, -1, 0, 0}, {0, 0, 1, 0.5f}}},
      {"\"-x,-y,-z\"", {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}}},
      // The matrix form of the structure file.
      {".0000  1x  0y  0z ,.0000  0x  1y  0z ,.0000  0x  0y  1z ",
       {identity[0], identity[1], identity[2]}},
      {".5000 -1x  0y  0z ,.0000  0x  1y  0z ,.5000  0x  0y -1z ",
       {{-1, 0, 0, 0.5f}, {0, 1, 0, 0}, {0, 0, -1, 0.5f}}},
      // A leading blank and no comma or tab: the first part is empty.
      {" x y z", {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}}},
      // A single separator: two rows, the third stays zero.
      {"x,y", {identity[0], identity[1], {0, 0, 0, 0}}},
      // Decimals within the rounding of three places of a multiple of 1/24 are that multiple:
      // the saved '.1667' and the window's '.333' alike; other decimals are kept.
      {".1667+x, .3333+y, .0833+z",
       {{1, 0, 0, sixth}, {0, 1, 0, third}, {0, 0, 1, float(1.0 / 12)}}},
      {".167+x, .333+y, .667+z", {{1, 0, 0, sixth}, {0, 1, 0, third}, {0, 0, 1, float(2.0 / 3)}}},
      {"x+.3325, y+.99996, z+.0006", {{1, 0, 0, 0.3325f}, identity[1], {0, 0, 1, 0.0006f}}},
      {"x+.1, y+.0004, z+.9996", {{1, 0, 0, 0.1f}, identity[1], identity[2]}},
  };
  for (const auto& k : cases) {
    M::reset();
    ASSERT_TRUE(M::symmetry(k.text));
    EXPECT_EQ(M::nsym, 1);
    expectElement(1, k.rows, k.text);
  }
}

TEST_F(Symmetry, TextWithoutSeparatorKeepsTheSlot) {
  ASSERT_TRUE(M::symmetry("xyz"));
  EXPECT_EQ(M::nsym, 1);
  expectElement(1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, "xyz on a fresh model");
  // Read again over an earlier element: the earlier values stay.
  M::nsym = 0;
  ASSERT_TRUE(M::symmetry("-x,-y,-z"));
  M::nsym = 0;
  ASSERT_TRUE(M::symmetry("garbage"));
  expectElement(1, {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}}, "garbage over -x,-y,-z");
}

TEST_F(Symmetry, PrintedForm) {
  struct {
    const char* text;
    const char* printed;
  } cases[] = {
      {"x,y,z", "+x,+y,+z"},
      {"-x+1/2, y+1/2, -z", ".500-x,.500+y,-z"},
      {"-x, 1/2+y, 1/2-z", "-x,.500+y,.500-z"},
      {"-x+y, -x, z+1/3", "-x+y,-x,.333+z"},
      {"x-y,x,z+1/6", "+x-y,+x,.167+z"},
      {"x-1/4,y,z", ".750+x,+y,+z"},
  };
  for (const auto& k : cases) {
    M::reset();
    ASSERT_TRUE(M::symmetry(k.text));
    EXPECT_EQ(M::matsym(1), k.printed) << k.text;
  }
  // Translations set directly: .3333 prints and reads back with three decimals, 1 as 0; a row
  // with nothing in it prints as nothing.
  M::reset();
  M::fs(1, 1, 5) = 1;
  M::ts(1, 5) = 0.3333f;
  M::ts(2, 5) = 1;
  EXPECT_EQ(M::matsym(5), ".333+x,1.000,");
  ASSERT_TRUE(M::symmetry(M::matsym(5)));
  EXPECT_EQ(M::ts(1, 1), float(1.0 / 3));
  EXPECT_EQ(M::ts(2, 1), 0);
  EXPECT_EQ(M::matsym(7), ",,");
  EXPECT_EQ(M::matsym(0), "");
  EXPECT_EQ(M::matsym(101), "");
}

TEST_F(Symmetry, SavedAndReloadedElementIsTheSame) {
  const char* texts[] = {"-y,x-y,z+1/3", "-x+y,-x,z+2/3",  "x-1/4,-y+3/4,z+1/4",
                         "y,-x+y,z+1/6", "-x,-y,z+5/6",    "x+1/2,y+1/2,z+1/2",
                         "-x+1/12,y,z",  "x+0.1,y,z-0.35", "-x,-y,-z"};
  for (const char* text : texts) {
    M::reset();
    ASSERT_TRUE(M::symmetry(text));
    const std::string saved = matrixForm(1);
    ASSERT_TRUE(M::symmetry(saved));
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) EXPECT_EQ(M::fs(j, i, 2), M::fs(j, i, 1)) << text;
      EXPECT_EQ(M::ts(i, 2), M::ts(i, 1)) << text << " saved as " << saved;
    }
    // The printed form read back is the same element too.
    ASSERT_TRUE(M::symmetry(M::matsym(1)));
    EXPECT_EQ(M::matsym(3), M::matsym(1)) << text;
  }
}

TEST_F(Symmetry, NinetyNineElementsAreUsable) {
  for (int n = 1; n <= 99; ++n) ASSERT_TRUE(M::symmetry("x,y,z")) << n;
  EXPECT_EQ(M::nsym, 99);
  // Element 100 would wrap into the c digit of a designator code: refused, nothing changed.
  EXPECT_FALSE(M::symmetry("-x,-y,-z"));
  EXPECT_EQ(M::nsym, 99);
  EXPECT_EQ(M::fs(1, 1, 100), 0);
  EXPECT_FALSE(M::symmetry("x,y,z"));
  EXPECT_EQ(M::nsym, 99);
}

TEST_F(Symmetry, OddTextNeverLeavesTheUnitCell) {
  const char* texts[] = {"",
                         ",",
                         ",,,,",
                         "   ",
                         "x+1/0,y,z",
                         "x+0/0,y,z",
                         "x+99999999999999999999999,y-1e400,z",
                         "x+-+-1/2,y,z",
                         "x/2,y/,z//3",
                         "\xC3\x85x,\xE2\x88\x92y,z",
                         "1/2/3+x,y,z"};
  for (const char* text : texts) {
    M::reset();
    ASSERT_TRUE(M::symmetry(text)) << '"' << text << '"';
    EXPECT_EQ(M::nsym, 1);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_GE(M::ts(i, 1), 0.0f) << '"' << text << '"';
      EXPECT_LT(M::ts(i, 1), 1.0f) << '"' << text << '"';
      for (int j = 1; j <= 3; ++j) EXPECT_TRUE(M::fs(j, i, 1) >= -1 && M::fs(j, i, 1) <= 1);
    }
  }
}

TEST_F(Symmetry, RegularElementsKeepTheCellsVolume) {
  struct Case {
    const char* text;
    bool regular;
  };
  const Case cases[] = {
      {"x,y,z", true},       {"-x,-y,-z", true}, {"-y,x-y,z+1/3", true},
      {"x-y,x,z+1/6", true}, {"y,x,-z", true},   {"-x,-y", false},
      {"x;y;z", false},      {"x,x,z", false},   {"x+y,x-y,z", false},
      {"1/2,y,z", false},    {"x,y", false},     {".5000  0x  0y  0z ,y,z", false},
  };
  for (const Case& c : cases) {
    M::reset();
    ASSERT_TRUE(M::symmetry(c.text));
    EXPECT_EQ(M::regularElement(1), c.regular) << c.text;
  }
  EXPECT_FALSE(M::regularElement(0));
  EXPECT_FALSE(M::regularElement(101));
}

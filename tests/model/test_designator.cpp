/*
 * Checks how an atom number, a symmetry element and three cell translations pack into one integer
 * code, and how `atomcoord` turns such a code into coordinates. The fields are decimal digits: the
 * atom is multiplied by 100000, then come one digit each for a, b and c (each stored plus 5), then
 * two digits for the element. For example, 1256504 is atom 12, translations 5, 6, 5 and element 4.
 * The fixture resets the model and gives it one atom and two elements.
 */
#include <gtest/gtest.h>

#include "model/designator.h"
#include "model/module1.h"
#include "model/symmetry.h"

namespace M = Module1;
using kelvaro::Vec3;

TEST(Designator, FieldsOfACode) {
  struct {
    std::int64_t code;
    std::int64_t atom, a, b, c, element;
  } cases[] = {
      {1256504, 12, 5, 6, 5, 4},    {155501, 1, 5, 5, 5, 1},
      {100000, 100000, 5, 5, 5, 1},  // a plain atom number
      {3, 3, 5, 5, 5, 1},           {100001, 1, 0, 0, 0, 1},
      {40099999, 400, 9, 9, 9, 99}, {0, 0, 5, 5, 5, 1},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(M::atomlist(k.code), k.atom) << k.code;
    EXPECT_EQ(M::tx(k.code), k.a) << k.code;
    EXPECT_EQ(M::ty(k.code), k.b) << k.code;
    EXPECT_EQ(M::tz(k.code), k.c) << k.code;
    EXPECT_EQ(M::symlist(k.code), k.element) << k.code;
  }
}

TEST(Designator, CodeFromItsFields) {
  struct {
    std::int64_t atom, element, ta, tb, tc;
    std::int64_t code;
  } cases[] = {
      {1, 1, 0, 0, 0, 155501},  {12, 4, 0, 1, 0, 1256504},  {400, 99, 4, 4, 4, 40099999},
      {7, 2, -1, 0, 1, 745602}, {1, 1, -5, -5, -5, 100001},
  };
  for (const auto& k : cases) {
    // Each translation is stored plus 5, so 7, 2, -1, 0, 1 packs to 7*100000 + 4*10000 + 5*1000 +
    // 6*100 + 2 = 745602.
    const std::int64_t code = M::designatorCode(k.atom, k.element, k.ta, k.tb, k.tc);
    EXPECT_EQ(code, k.code) << k.atom;
    EXPECT_EQ(M::atomlist(code), k.atom) << k.code;
    EXPECT_EQ(M::symlist(code), k.element) << k.code;
    EXPECT_EQ(M::tx(code) - 5, k.ta) << k.code;
    EXPECT_EQ(M::tz(code) - 5, k.tc) << k.code;
  }
  // Given only an atom number, designatorCode must agree with fullCode.
  EXPECT_EQ(M::designatorCode(3), M::fullCode(3));
}

namespace {

// One atom at (0.1, 0.2, 0.3), element 1 the identity, element 2 -x+1/2, -y+1/2, -z+1/2.
class Coord : public ::testing::Test {
 protected:
  void SetUp() override {
    M::reset();
    M::natom = 1;
    M::pp(1, 1) = 0.1f;
    M::pp(2, 1) = 0.2f;
    M::pp(3, 1) = 0.3f;
    ASSERT_TRUE(M::symmetry("x, y, z"));
    ASSERT_TRUE(M::symmetry("-x+1/2, -y+1/2, -z+1/2"));
  }
};

}  // namespace

TEST_F(Coord, ElementFirstThenTranslation) {
  struct {
    std::int64_t code;
    float x, y, z;
  } cases[] = {
      {155501, 0.1f, 0.2f, 0.3f},  {1, 0.1f, 0.2f, 0.3f},  // plain atom number
      {154501, 0.1f, -0.8f, 0.3f}, {155502, 0.4f, 0.3f, 0.2f},
      {145502, -0.6f, 0.3f, 0.2f}, {196402, 4.4f, 1.3f, -0.8f},
  };
  // The element is applied before the translation: 196402 takes element 2 to (0.4, 0.3, 0.2), then
  // shifts it by +4, +1, -1 to (4.4, 1.3, -0.8).
  for (const auto& k : cases) {
    Vec3 xyz;
    M::atomcoord(k.code, xyz);
    EXPECT_NEAR(xyz(1), k.x, 1e-6f) << k.code;
    EXPECT_NEAR(xyz(2), k.y, 1e-6f) << k.code;
    EXPECT_NEAR(xyz(3), k.z, 1e-6f) << k.code;
  }
}

TEST_F(Coord, InvalidCodesAreSkipped) {
  // Atom 0, an atom past natom, element 0 and an element past nsym name nothing.
  for (std::int64_t code : {0LL, -5LL, 2LL, 255501LL, 155500LL, 155503LL, 40155501LL, 99999999LL}) {
    // Codes 2 and 255501 name atom 2 and 40155501 names atom 401, all past natom. Codes 155500 and
    // 155503 name elements 0 and 3. For each of these, atomcoord must leave the 7s in place.
    EXPECT_FALSE(M::validCode(code)) << code;
    Vec3 xyz;
    xyz.fill(7);
    M::atomcoord(code, xyz);
    EXPECT_EQ(xyz(1), 7) << code;
    EXPECT_EQ(xyz(3), 7) << code;
  }
  for (std::int64_t code : {1LL, 155501LL, 155502LL, 100001LL, 199902LL})
    EXPECT_TRUE(M::validCode(code)) << code;
  M::nsym = 0;  // with no symmetry element even a plain atom number names nothing
  EXPECT_FALSE(M::validCode(1));
}

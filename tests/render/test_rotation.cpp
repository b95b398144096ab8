// Turning the reference vectors and moving the drawing origin.

#include <limits>
#include <numbers>

#include "render/rotation.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

class Rotation : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A monoclinic cell, so that the frame is not the identity.
    a(1) = 10;
    a(2) = 5;
    a(3) = 8;
    a(7) = 90;
    a(8) = 90;
    a(9) = 120;
    unitcell();
    nsym = 2;
    for (Int i = 1; i <= 3; ++i) {
      fs(i, i, 1) = 1;
      fs(i, i, 2) = -1;
      ts(i, 2) = 0.5f;
    }
  }
};

TEST_F(Rotation, AQuarterTurnAboutEachAxis) {
  const double quarter = std::numbers::pi / 2;
  struct Case {
    Int axis;
    int j, k;  // new j = -old k, new k = old j
  };
  for (const Case t : {Case{3, 1, 2}, Case{1, 2, 3}, Case{2, 3, 1}}) {
    unitcell();
    const auto old = refv;
    rotate(t.axis, static_cast<float>(quarter));
    for (Int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(refv(i, t.j), -old(i, t.k), 1e-6);
      EXPECT_NEAR(refv(i, t.k), old(i, t.j), 1e-6);
      EXPECT_EQ(refv(i, t.axis), old(i, t.axis));
    }
    EXPECT_TRUE(matrix1 == old);
    EXPECT_TRUE(matrix3 == refv);
  }
}

TEST_F(Rotation, TurnsThatUndoEachOther) {
  const auto start = refv;
  rotate(2, 0.7f);
  rotate(2, -0.7f);
  for (int i = 0; i < 4; ++i) rotate(1, static_cast<float>(std::numbers::pi / 2));
  rotate(3, 0);
  rotate(4, 1);  // no such axis: nothing changes
  for (Int i = 1; i <= 3; ++i)
    for (Int k = 1; k <= 3; ++k) EXPECT_NEAR(refv(i, k), start(i, k), 1e-6);
}

// A frame of NaN would be drawn as nothing and saved into the structure file.
TEST_F(Rotation, AnAngleThatIsNotFiniteTurnsNothing) {
  const auto start = refv;
  for (float angle :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()})
    for (Int axis = 1; axis <= 3; ++axis) rotate(axis, angle);
  EXPECT_TRUE(refv == start);
}

TEST_F(Rotation, OriginOnAnAtomOrAtTheCentroid) {
  addAtom("C1", 0.1f, 0.2f, 0.3f, 0.1f);
  addAtom("C2", 0, 0, 0, 0.1f);
  addAtom("C3", 0.1f, 0.2f, 0.3f, 0.1f);
  struct Case {
    Int code;
    float x, y, z;
  };
  // Atom 3; atom 3 under element 2 moved one cell along a; then the centroid of two atoms at
  // (0, 0, 0) and (0.5, 0.5, 0.5).
  for (const Case k : {Case{3, 0.1f, 0.2f, 0.3f}, Case{365502, 1.4f, 0.3f, 0.2f}}) {
    origin(k.code);
    EXPECT_NEAR(orgn(1), k.x, 1e-6);
    EXPECT_NEAR(orgn(2), k.y, 1e-6);
    EXPECT_NEAR(orgn(3), k.z, 1e-6);
  }
  latom = 2;
  for (Int i = 1; i <= 3; ++i) {
    atoms(i, 1) = 0;
    atoms(i, 2) = 0.5f;
  }
  origin(0);
  for (Int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(orgn(i), 0.25f);
}

TEST_F(Rotation, CentroidOfNoAtomsKeepsTheOrigin) {
  orgn(1) = 0.3f;
  orgn(2) = 0.4f;
  orgn(3) = 0.5f;
  origin(0);
  EXPECT_FLOAT_EQ(orgn(1), 0.3f);
  EXPECT_FLOAT_EQ(orgn(2), 0.4f);
  EXPECT_FLOAT_EQ(orgn(3), 0.5f);
}

}  // namespace
}  // namespace kelvaro::test

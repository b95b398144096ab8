// View coordinates of the selected atoms, the ellipsoid of one drawn atom in the working frame,
// and the ellipse points of the outline table.

#include <cmath>
#include <numbers>

#include "model/viewcoords.h"
#include "render/frame.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

class ViewCoords : public RenderTest {};

TEST_F(ViewCoords, RadialOnTheUnitCircle) {
  da(1, 1) = 1;
  da(2, 2) = 1;
  radial(5);
  EXPECT_NEAR(d(1, 17), std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(d(2, 17), std::sqrt(0.5), 1e-6);
  EXPECT_FLOAT_EQ(d(1, 65), -1);
  EXPECT_FLOAT_EQ(d(2, 65), 0);
  for (Int i = 1; i <= 3; ++i) EXPECT_EQ(d(i, 129), d(i, 1));
  // Every point lies on the circle at the angle of its place.
  for (Int p = 1; p <= 129; ++p) {
    const double t = 2 * std::numbers::pi * static_cast<double>(p - 1) / 128;
    EXPECT_NEAR(d(1, p), std::cos(t), 2e-6) << p;
    EXPECT_NEAR(d(2, p), std::sin(t), 2e-6) << p;
    EXPECT_EQ(d(3, p), 0) << p;
  }
}

TEST_F(ViewCoords, FewerLevelsFillFewerPoints) {
  struct Case {
    Int levels;
    Int spacing;
  };
  for (const Case k : {Case{5, 1}, Case{4, 2}, Case{3, 4}, Case{2, 8}, Case{9, 1}, Case{0, 32}}) {
    d.fill(7);
    da.fill(0);
    da(1, 1) = 2;
    da(2, 2) = 1;
    radial(k.levels);
    int filled = 0;
    for (Int p = 1; p <= 129; ++p) {
      const bool expected = (p - 1) % k.spacing == 0;
      EXPECT_EQ(d(3, p) != 7, expected) << "levels " << k.levels << " point " << p;
      filled += d(3, p) != 7;
    }
    EXPECT_EQ(filled, 128 / k.spacing + 1) << "levels " << k.levels;
  }
}

TEST_F(ViewCoords, CartesianMeasuresFromTheAtomToTheOrigin) {
  cubicCell();
  plainFrame();
  struct Case {
    float x, y, z;
    float v1, v2, v3;
  };
  // Along +a (reference vector 1) the coordinate is negative: drawn left of the centre; along +c
  // (reference vector 3, away from the viewer) the depth is negative: farther away.
  const Case cases[] = {{0, 0, 0, 0, 0, 0},
                        {0.1f, 0, 0, -1, 0, 0},
                        {0, 0.2f, 0, 0, -2, 0},
                        {0, 0, 0.3f, 0, 0, -3},
                        {-0.1f, -0.1f, -0.1f, 1, 1, 1}};
  for (const Case& k : cases) {
    latom = 0;
    atoms(1, 1) = k.x;
    atoms(2, 1) = k.y;
    atoms(3, 1) = k.z;
    atomsid(1) = 155501;
    latom = 1;
    cartesian(0);
    EXPECT_EQ(catomid(1), 155501);
    EXPECT_NEAR(catom(1, 1), k.v1, 1e-4);
    EXPECT_NEAR(catom(2, 1), k.v2, 1e-4);
    EXPECT_NEAR(catom(3, 1), k.v3, 1e-4);
  }
}

TEST_F(ViewCoords, PaxesTurnsTheAxesByTheSymmetryElement) {
  cubicCell();
  plainFrame();
  addAtom("C1", 0, 0, 0, 0.2f);
  ev(1, 1) = 0.1f;
  ev(2, 1) = 0.2f;
  ev(3, 1) = 0.3f;
  // A general orthonormal frame under the metric as the atom's axes (fractional components).
  const float s = std::sqrt(0.5f) / 10;
  const float axes[3][3] = {{s, s, 0}, {-s, s, 0}, {0, 0, 0.1f}};
  for (Int k = 1; k <= 3; ++k)
    for (Int i = 1; i <= 3; ++i) pa(i, k, 1) = axes[k - 1][i - 1];
  // Element 2 inverts.
  nsym = 2;
  for (Int i = 1; i <= 3; ++i) fs(i, i, 2) = -1;

  ASSERT_TRUE(paxes(155501, 2));
  const auto qqIdentity = qq;
  for (Int i = 1; i <= 3; ++i)
    for (Int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(pat(i, k), pa(i, k, 1));
  for (Int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(rms(k), ev(k, 1));

  ASSERT_TRUE(paxes(155502, 2));
  for (Int i = 1; i <= 3; ++i)
    for (Int k = 1; k <= 3; ++k) {
      EXPECT_FLOAT_EQ(pat(i, k), -pa(i, k, 1));
      EXPECT_FLOAT_EQ(qq(i, k), qqIdentity(i, k));
    }
  // pac holds the axes as unit vectors in the working frame.
  for (Int k = 1; k <= 3; ++k)
    EXPECT_NEAR(pac(1, k) * pac(1, k) + pac(2, k) * pac(2, k) + pac(3, k) * pac(3, k), 1, 1e-5);
}

TEST_F(ViewCoords, ASphereHasTheSameFormInAnyFrame) {
  cubicCell();
  addAtom("O1", 0, 0, 0, 0.25f);
  // Any orthonormal working frame: the reference vectors turned about vector 2.
  turnedFrame(0.4f);
  ASSERT_TRUE(paxes(1, 2));
  for (Int i = 1; i <= 3; ++i)
    for (Int k = 1; k <= 3; ++k) EXPECT_NEAR(qq(i, k), i == k ? 16.0 : 0.0, 1e-4) << i << k;
}

TEST_F(ViewCoords, HydrogenRadiiCarryTheHydrogenFactor) {
  cubicCell();
  plainFrame();
  scal4 = 2;
  struct Case {
    const char* name;
    float factor;
  };
  for (const Case k :
       {Case{"H12", 2}, Case{"h12", 2}, Case{"Hg1", 2}, Case{"C1", 1}, Case{"", 1}}) {
    natom = 0;
    addAtom(k.name, 0, 0, 0, 0.1f);
    ASSERT_TRUE(paxes(1, 2));
    for (Int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(rms(j), 0.1f * k.factor) << k.name;
  }
}

TEST_F(ViewCoords, PaxesRefusesWhatCannotBeDrawn) {
  cubicCell();
  plainFrame();
  addAtom("C1", 0, 0, 0, 0.1f);
  addAtom("C2", 0, 0, 0, 0);  // no ellipsoid computed
  EXPECT_FALSE(paxes(2, 2));
  EXPECT_FALSE(paxes(40155501, 2));  // atom 401: past the parameter list's capacity
  EXPECT_FALSE(paxes(155502, 2));    // symmetry element 2 is not in use
  for (Int i = 1; i <= 3; ++i) EXPECT_EQ(rms(i), 0);
  EXPECT_TRUE(paxes(1, 2));
}

}  // namespace
}  // namespace kelvaro::test

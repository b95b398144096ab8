// Plot scale and the placing of atoms and outline points on the surface.

#include <cmath>

#include "render/projection.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

class Projection : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    stereo = 1;
    istereo = 1;
  }
  static void row(float x, float y, float z) {
    const Int r = ++latom;
    catom(1, r) = x;
    catom(2, r) = y;
    catom(3, r) = z;
  }
  // Four atoms at (+-5, 0, 0) and (0, +-2, 0).
  static void cross() {
    row(5, 0, 0);
    row(-5, 0, 0);
    row(0, 2, 0);
    row(0, -2, 0);
  }
};

TEST_F(Projection, ScaleAndPlacesOnOneImageOrAStereoPair) {
  struct Case {
    Int stereo, istereo;
    float scal1;
    float x5, y5, x2, y2;  // atom (5, 0, 0) and atom (0, 2, 0)
  };
  const Case cases[] = {{1, 1, 68, 740, 300, 400, 436},
                        {2, 1, 34, 370, 300, 200, 368},
                        {2, 2, 34, 770, 300, 600, 368}};
  for (const Case& k : cases) {
    latom = 0;
    cross();
    stereo = k.stereo;
    istereo = k.istereo;
    autoscale = 1;
    RecordingSurface g(800, 600);
    scale(g);
    EXPECT_FLOAT_EQ(scal1, k.scal1);
    EXPECT_FLOAT_EQ(catom(4, 1), k.x5);
    EXPECT_FLOAT_EQ(catom(5, 1), k.y5);
    EXPECT_FLOAT_EQ(catom(4, 3), k.x2);
    EXPECT_FLOAT_EQ(catom(5, 3), k.y2);
  }
}

TEST_F(Projection, PerspectiveMagnifiesByDepth) {
  struct Case {
    float depth;
    float magnification;
  };
  for (const Case k : {Case{0, 1}, Case{10, 1.5f}, Case{-30, 0.5f}}) {
    latom = 0;
    cross();
    row(2, 1, k.depth);
    autoscale = 1;
    view = 30;
    RecordingSurface g(800, 600);
    scale(g);
    EXPECT_NEAR(catom(4, 5) - 400, 2 * 68 * k.magnification, 1e-3) << k.depth;
    EXPECT_NEAR(catom(5, 5) - 300, 1 * 68 * k.magnification, 1e-3) << k.depth;
  }
}

TEST_F(Projection, APointAtOrBeyondTheEyeStaysOnItsSideAndFinite) {
  for (const float depth : {29.99f, 30.0f, 45.0f, 1e9f}) {
    latom = 0;
    cross();
    row(2, -1, depth);
    autoscale = 1;
    view = 30;
    RecordingSurface g(800, 600);
    scale(g);
    ASSERT_TRUE(std::isfinite(catom(4, 5)) && std::isfinite(catom(5, 5))) << depth;
    EXPECT_GT(catom(4, 5), 400) << depth;
    EXPECT_LT(catom(5, 5), 300) << depth;
    EXPECT_LE(catom(4, 5) - 400, 2 * 68 * 100 + 1e-2) << depth;
  }
}

TEST_F(Projection, NoExtentGivesTheScaleOfOneAngstrom) {
  // One atom at the origin, all atoms on the line of sight, or none at all.
  for (const int atoms : {0, 1, 3}) {
    latom = 0;
    for (int i = 0; i < atoms; ++i) row(0, 0, static_cast<float>(i));
    autoscale = 1;
    RecordingSurface g(800, 600);
    scale(g);
    EXPECT_FLOAT_EQ(scal1, 300 * 0.85f) << atoms;
    for (Int i = 1; i <= latom; ++i) {
      EXPECT_FLOAT_EQ(catom(4, i), 400);
      EXPECT_FLOAT_EQ(catom(5, i), 300);
    }
  }
}

TEST_F(Projection, WithoutAutoscaleOnlyThePositionsChange) {
  cross();
  autoscale = 0;
  scal1 = 10;
  RecordingSurface g(800, 600);
  scale(g);
  EXPECT_EQ(scal1, 10);
  EXPECT_FLOAT_EQ(catom(4, 1), 450);
}

TEST_F(Projection, OutlinePointsAroundACentre) {
  cross();
  autoscale = 1;
  RecordingSurface g(800, 600);
  scale(g);
  // A zero offset lands on the atom; other points sit at their offset times the scale.
  d.fill(0);
  d(1, 2) = 1;
  d(2, 3) = -0.5f;
  Vec3 centre;
  centre(1) = 5;
  proj(0, 0, centre, 1, 3, 1, g);
  EXPECT_FLOAT_EQ(dp(1, 1), catom(4, 1));
  EXPECT_FLOAT_EQ(dp(2, 1), catom(5, 1));
  EXPECT_FLOAT_EQ(dp(1, 2), catom(4, 1) + 68);
  EXPECT_FLOAT_EQ(dp(2, 3), catom(5, 1) - 34);

  // Offset and base keep runs apart; a negative step walks down; a step of 0 projects one point.
  dp.fill(-1);
  proj(1, 10, centre, 2, 1, -1, g);
  EXPECT_FLOAT_EQ(dp(1, 12), catom(4, 1) - 0 * 68);  // d(., 3)
  EXPECT_FLOAT_EQ(dp(1, 11), catom(4, 1) + 68);      // d(., 2)
  EXPECT_EQ(dp(1, 10), -1);
  dp.fill(-1);
  proj(0, 0, centre, 2, 50, 0, g);
  EXPECT_FLOAT_EQ(dp(1, 2), catom(4, 1) + 68);
  EXPECT_EQ(dp(1, 3), -1);
}

}  // namespace
}  // namespace kelvaro::test

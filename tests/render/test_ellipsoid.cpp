// One atom drawn as its thermal ellipsoid in each style.

#include <cmath>

#include "render/ellipsoid.h"
#include "render/frame.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

// 100 pixels per Å on an 800 x 600 surface: the atom at the origin is drawn at (400, 300).
class Ellipsoid : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    cubicCell();
    fixedScale(100);
  }

  static RecordingSurface draw(Int atom) {
    RecordingSurface g(800, 600);
    Vec3 position, centre, viewer;
    for (Int i = 1; i <= 3; ++i) viewer(i) = orgn(i) + refv(i, 3) * 1000000;
    atomcoord(atom, position);
    drawatom(g, atom, position, centre, viewer, scal2);
    return g;
  }
};

TEST_F(Ellipsoid, StylesAndColours) {
  const Color black{0, 0, 0}, red{255, 51, 51}, whiteC{255, 255, 255};
  struct Case {
    float style;
    Color fill, stroke;
    std::size_t lines;  // radius 0.3 Å: 64 outline lines, 32 on each principal half
  };
  const Case cases[] = {
      {14, whiteC, black, 64},            // hollow: the outline alone
      {12, whiteC, black, 64 + 96},       // principal
      {13, whiteC, black, 64 + 96 + 12},  // quadrant: with 3 x 4 semi-axis strokes
      {11, whiteC, black, 64 + 96 + 27},  // shaded: and 3 x 5 shading lines
      {10, whiteC, black, 64 + 96},       // style digit 0 draws as principal
      {17, whiteC, black, 64 + 96},
      {121, red, black, 64 + 96 + 27},  // solid: filled in colour 2, black lines
      {21, whiteC, red, 64 + 96 + 27},  // white, lines in colour 2
      {2, whiteC, black, 64 + 96},      // colour index 0 draws in colour 1
      {102, whiteC, black, 64 + 96},    // colour part 10 (entry 0): black lines, no blot
      {232, whiteC, black, 64 + 96},    // beyond the solid range: black lines on white
      {-121, whiteC, black, 64 + 96},   // a negative code: the default look
  };
  for (const Case& k : cases) {
    natom = 0;
    addAtom("C1", 0, 0, 0, 0.3f, k.style);
    const RecordingSurface g = draw(1);
    const auto polygons = g.only(DrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u) << k.style;
    EXPECT_EQ(polygons[0].color, k.fill) << k.style;
    const auto lines = g.only(DrawOp::Line);
    EXPECT_EQ(lines.size(), k.lines) << k.style;
    for (const auto& l : lines) EXPECT_EQ(l.color, k.stroke) << k.style;
    // The polygon comes first and the lines over it.
    EXPECT_EQ(g.ops.front().kind, DrawOp::SetColor);
    EXPECT_EQ(g.ops[1].kind, DrawOp::Polygon);
  }
}

TEST_F(Ellipsoid, HollowIsADiscWithNothingInside) {
  addAtom("C1", 0, 0, 0, 0.3f, 14);
  const RecordingSurface g = draw(1);
  for (const auto& l : g.only(DrawOp::Line))
    for (int end = 0; end < 2; ++end)
      EXPECT_NEAR(std::hypot(l.v[2 * end] - 400, l.v[2 * end + 1] - 300), 30, 0.01);
  const std::vector<int> xy = g.only(DrawOp::Polygon)[0].points;
  for (std::size_t i = 0; i < xy.size(); i += 2)
    EXPECT_NEAR(std::hypot(xy[i] - 400.5, xy[i + 1] - 300.5), 30, 1.0);
}

TEST_F(Ellipsoid, PointsFollowTheMeanRadius) {
  struct Case {
    float radius, hydrogenFactor;
    const char* name;
    std::size_t points;
  };
  const Case cases[] = {{0.5f, 1, "C1", 129},  {0.3f, 1, "C1", 65},  {0.1f, 1, "C1", 33},
                        {0.05f, 1, "C1", 17},  {0.03f, 1, "C1", 17}, {0.3f, 0.5f, "H1", 33},
                        {0.3f, 0.5f, "C1", 65}};
  for (const Case& k : cases) {
    natom = 0;
    scal4 = k.hydrogenFactor;
    addAtom(k.name, 0, 0, 0, k.radius, 14);
    const RecordingSurface g = draw(1);
    EXPECT_EQ(g.only(DrawOp::Polygon)[0].points.size(), 2 * k.points) << k.radius << k.name;
    EXPECT_EQ(g.count(DrawOp::Line), k.points - 1) << k.radius << k.name;
  }
}

TEST_F(Ellipsoid, ASphereShowsItsEdgeOnEllipsesAsStraightLines) {
  addAtom("C1", 0, 0, 0, 0.3f, 12);
  const auto lines = draw(1).only(DrawOp::Line);
  ASSERT_EQ(lines.size(), 64u + 96u);
  // After the outline: the ellipse across axis 2 (seen edge-on, horizontal), the one across
  // axis 1 (vertical), and the one across axis 3, which is the outline again.
  double left = 400, right = 400, top = 300, bottom = 300;
  for (std::size_t i = 64; i < 96; ++i)
    for (int end = 0; end < 2; ++end) {
      EXPECT_NEAR(lines[i].v[2 * end + 1], 300, 1e-3);
      left = std::min(left, lines[i].v[2 * end]);
      right = std::max(right, lines[i].v[2 * end]);
    }
  for (std::size_t i = 96; i < 128; ++i)
    for (int end = 0; end < 2; ++end) {
      EXPECT_NEAR(lines[i].v[2 * end], 400, 1e-3);
      top = std::min(top, lines[i].v[2 * end + 1]);
      bottom = std::max(bottom, lines[i].v[2 * end + 1]);
    }
  EXPECT_NEAR(right - left, 60, 1e-3);
  EXPECT_NEAR(bottom - top, 60, 1e-3);
  for (std::size_t i = 128; i < 160; ++i)
    EXPECT_NEAR(std::hypot(lines[i].v[0] - 400, lines[i].v[1] - 300), 30, 0.01);
}

TEST_F(Ellipsoid, ShadingLinesRunFromTheAxisToTheEllipse) {
  addAtom("C1", 0, 0, 0, 0.3f, 11);
  const auto lines = draw(1).only(DrawOp::Line);
  ASSERT_EQ(lines.size(), 64u + 96u + 27u);
  // The face of curve 1 (axes 1 and 2) lies in the screen: its five shading lines are parallel
  // to axis 2, from axis 1 at j/6 of the radius to the circle.
  for (int j = 1; j <= 5; ++j) {
    const auto& l = lines[lines.size() - 6 + static_cast<std::size_t>(j)];
    const double f = j / 6.0;
    const double x = std::fabs(l.v[0] - 400);
    EXPECT_NEAR(x, 30 * f, 1e-3) << j;
    EXPECT_NEAR(std::fabs(l.v[2] - 400), 30 * f, 1e-3) << j;
    const double length = std::fabs(l.v[3] - l.v[1]);
    EXPECT_NEAR(length, 30 * std::sqrt(1 - f * f), 1e-3) << j;
  }
}

TEST_F(Ellipsoid, TheOutlineOfATiltedEllipsoidIsItsSilhouette) {
  // Radii 0.2, 0.35 and 0.5 Å (mean radius 0.333: 65 points, 64 outline lines and 32 on each
  // principal half) along axes turned away from the reference vectors. In parallel projection the
  // silhouette on the screen is the ellipse (x, y) H (x, y)' = 1, H the form qq with the depth
  // eliminated; each principal ellipse lies within it and touches it at both ends of its front
  // half.
  struct Case {
    double yaw, pitch, roll;
  };
  for (const Case k : {Case{0.3, 0.7, 0.2}, Case{1.2, -0.4, 2.0}, Case{-0.8, 1.3, -0.6}}) {
    natom = 0;
    addAtom("C1", 0, 0, 0, 0.3f, 12);
    const double cy = std::cos(k.yaw), sy = std::sin(k.yaw), cp = std::cos(k.pitch),
                 sp = std::sin(k.pitch), cr = std::cos(k.roll), sr = std::sin(k.roll);
    // Rows of a rotation matrix: the three axes in Cartesian components (cell edge 10 Å).
    const double r[3][3] = {{cy * cp, cy * sp * sr - sy * cr, cy * sp * cr + sy * sr},
                            {sy * cp, sy * sp * sr + cy * cr, sy * sp * cr - cy * sr},
                            {-sp, cp * sr, cp * cr}};
    const float radii[3] = {0.2f, 0.35f, 0.5f};
    for (Int j = 1; j <= 3; ++j) {
      ev(j, 1) = radii[j - 1];
      for (Int i = 1; i <= 3; ++i) pa(i, j, 1) = static_cast<float>(r[i - 1][j - 1] / 10);
    }
    const auto lines = draw(1).only(DrawOp::Line);
    ASSERT_EQ(lines.size(), 64u + 96u);
    const double h11 = qq(1, 1) - qq(1, 3) * qq(3, 1) / qq(3, 3);
    const double h12 = qq(1, 2) - qq(1, 3) * qq(3, 2) / qq(3, 3);
    const double h22 = qq(2, 2) - qq(2, 3) * qq(3, 2) / qq(3, 3);
    const auto form = [&](double px, double py) {
      const double x = (px - 400) / 100, y = (py - 300) / 100;
      return h11 * x * x + 2 * h12 * x * y + h22 * y * y;
    };
    for (std::size_t i = 0; i < 64; ++i)
      EXPECT_NEAR(form(lines[i].v[0], lines[i].v[1]), 1, 1e-3) << i;
    for (std::size_t curve = 0; curve < 3; ++curve) {
      const std::size_t first = 64 + 32 * curve, last = first + 31;
      EXPECT_NEAR(form(lines[first].v[0], lines[first].v[1]), 1, 1e-3) << curve;
      EXPECT_NEAR(form(lines[last].v[2], lines[last].v[3]), 1, 1e-3) << curve;
      for (std::size_t i = first; i <= last; ++i)
        EXPECT_LE(form(lines[i].v[2], lines[i].v[3]), 1 + 1e-3) << i;
    }
  }
}

TEST_F(Ellipsoid, AnAtomWithoutEllipsoidIsLeftOut) {
  addAtom("C1", 0, 0, 0, 0, 12);  // no radii computed
  addAtom("C2", 0, 0, 0, 0.2f, 12);
  EXPECT_TRUE(draw(1).ops.empty());
  EXPECT_TRUE(draw(255502).ops.empty());    // symmetry element 2 is not in use
  EXPECT_TRUE(draw(40155501).ops.empty());  // no atom 401
  EXPECT_FALSE(draw(2).ops.empty());
}

}  // namespace
}  // namespace kelvaro::test

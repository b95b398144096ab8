// The geometry behind a drawn ellipsoid, checked against an independent calculation: the axes of
// an atom turned by a symmetry element and expressed in the working frame, the semi-axes and
// shading drawn on the octant that faces the viewer, and the principal ellipses drawn on their
// front halves.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "model/symmetry.h"
#include "model/thermal.h"
#include "model/viewcoords.h"
#include "render/ellipsoid.h"
#include "render/frame.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

using Mat3 = std::array<std::array<double, 3>, 3>;

/// Cartesian components of the cell edges as columns: a along x, b in the xy plane.
Mat3 cartesianEdges() {
  const double d2r = std::acos(-1.0) / 180;
  const double ca = std::cos(a(7) * d2r), cb = std::cos(a(8) * d2r), cg = std::cos(a(9) * d2r);
  const double sg = std::sin(a(9) * d2r);
  const double cy = (ca - cb * cg) / sg;
  const double cz = std::sqrt(1 - cb * cb - cy * cy);
  return {{{a(1), a(2) * cg, a(3) * cb}, {0, a(2) * sg, a(3) * cy}, {0, 0, a(3) * cz}}};
}

std::array<double, 3> times(const Mat3& m, const std::array<double, 3>& v) {
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i] += m[i][j] * v[j];
  return out;
}

double dot(const std::array<double, 3>& u, const std::array<double, 3>& v) {
  return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

class EllipsoidGeometry : public RenderTest {};

TEST_F(EllipsoidGeometry, AxesTurnedByThreefoldElementsInAMonoclinicCell) {
  // A monoclinic cell, so that the metric is not diagonal, and two threefold elements (hexagonal
  // and cubic), whose matrices are not their own transposes. Element n takes input coordinate j
  // to output coordinate i with the coefficient R[i][j].
  const float cell[9] = {7.1f, 9.3f, 11.7f, 0, 0, 0, 90, 104.5f, 90};
  for (Int i = 1; i <= 9; ++i) a(i) = cell[i - 1];
  unitcell();
  plainFrame();
  nsym = 0;
  for (const char* e : {"x, y, z", "-y, x-y, z", "z, x, y"}) symmetry(e);
  const Mat3 R[3] = {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
                     {{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}},
                     {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}};
  // An anisotropic atom with cross terms, so that its axes lie along no cell edge.
  natom = 1;
  chem(1) = "C1";
  const float u[7] = {0.031f, 0.018f, 0.025f, 0.006f, -0.004f, 0.003f, 8};
  for (Int k = 1; k <= 7; ++k) tp(k, 1) = u[k - 1];
  aniso = "11 22 33 12 13 23 ";
  therm();

  const Mat3 edges = cartesianEdges();
  for (Int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(paxes(100000 * 1 + 55500 + n, 2));
    for (Int k = 1; k <= 3; ++k) {
      const std::array<double, 3> axis{pa(1, k, 1), pa(2, k, 1), pa(3, k, 1)};
      const std::array<double, 3> turned = times(R[n - 1], axis);
      for (Int i = 1; i <= 3; ++i) EXPECT_NEAR(pat(i, k), turned[i - 1], 1e-6) << n << k << i;
      // Its component along each reference vector, measured in Cartesian space.
      const std::array<double, 3> cart = times(edges, turned);
      for (Int l = 1; l <= 3; ++l) {
        const std::array<double, 3> ref = times(edges, {wrkv(1, l), wrkv(2, l), wrkv(3, l)});
        EXPECT_NEAR(pac(l, k), dot(ref, cart), 1e-5) << "element " << n << " axis " << k;
      }
    }
  }
}

/// One atom drawn at (400, 300) at 100 pixels per Å, the viewer far along reference vector 3, with
/// radii 0.25, 0.4 and 0.55 Å along the columns of a rotation (Cartesian; cubic cell of 10 Å).
class FacingOctant : public RenderTest {
 protected:
  struct Segment {
    double x1, y1, x2, y2;
  };
  struct Point {
    double x, y;
  };

  void SetUp() override {
    RenderTest::SetUp();
    cubicCell();
    fixedScale(100);
  }

  void placeAtom(const Mat3& r, float style) {
    natom = 0;
    addAtom("C1", 0, 0, 0, 0.3f, style);
    for (Int j = 1; j <= 3; ++j) {
      ev(j, 1) = radii[j - 1];
      for (Int i = 1; i <= 3; ++i) pa(i, j, 1) = static_cast<float>(r[i - 1][j - 1] / 10);
    }
    rotation = r;
  }

  std::vector<Segment> draw() const {
    RecordingSurface g(800, 600);
    Vec3 position, centre, viewer;
    for (Int i = 1; i <= 3; ++i) viewer(i) = orgn(i) + refv(i, 3) * 1000000;
    atomcoord(1, position);
    drawatom(g, 1, position, centre, viewer, scal2);
    std::vector<Segment> out;
    for (const DrawOp& op : g.only(DrawOp::Line))
      out.push_back({op.v[0], op.v[1], op.v[2], op.v[3]});
    return out;
  }

  /// The screen point of a view-coordinate offset from the atom.
  static Point screen(double x, double y) { return {400 + 100 * x, 300 + 100 * y}; }

  /// The end of semi-axis j on the side of the viewer (depth, the third component, positive), or
  /// on the far side.
  Point axisEnd(int j, bool front) const {
    const double s = (rotation[2][j] > 0) == front ? 1 : -1;
    return screen(s * radii[j] * rotation[0][j], s * radii[j] * rotation[1][j]);
  }

  /// Points of the halves of the three principal ellipses that face the viewer (front) or not.
  std::vector<Point> ellipseHalves(bool front) const {
    std::vector<Point> out;
    for (int f = 0; f < 3; ++f) {
      const int s = (f + 1) % 3;
      for (int step = 0; step < 7200; ++step) {
        const double t = step * std::acos(-1.0) / 3600;
        // The normal q x at the point x = cos t F + sin t S has the depth below.
        const double depth =
            std::cos(t) * rotation[2][f] / radii[f] + std::sin(t) * rotation[2][s] / radii[s];
        if ((depth >= 0) != front) continue;
        const double cf = std::cos(t) * radii[f], ss = std::sin(t) * radii[s];
        out.push_back(screen(cf * rotation[0][f] + ss * rotation[0][s],
                             cf * rotation[1][f] + ss * rotation[1][s]));
      }
    }
    return out;
  }

  static double distance(Point p, Point q) { return std::hypot(p.x - q.x, p.y - q.y); }

  static double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double along = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    const double t = std::clamp(along, 0.0, 1.0);
    return distance(p, {a.x + t * dx, a.y + t * dy});
  }

  static double nearest(Point p, const std::vector<Point>& points) {
    double best = std::numeric_limits<double>::max();
    for (const Point& q : points) best = std::min(best, distance(p, q));
    return best;
  }

  static bool atCentre(Point p) { return distance(p, {400, 300}) < 0.01; }

  /// Axes tilted well away from the picture plane and from the line of sight: each has a depth
  /// component between 0.47 and 0.65 in size, some toward the viewer and some away.
  static Mat3 rotations(int k) {
    const double angles[2][3] = {{0.4, -0.7, 0.9}, {-0.5, 0.65, -0.75}};
    const double cy = std::cos(angles[k][0]), sy = std::sin(angles[k][0]);
    const double cp = std::cos(angles[k][1]), sp = std::sin(angles[k][1]);
    const double cr = std::cos(angles[k][2]), sr = std::sin(angles[k][2]);
    return {{{cy * cp, cy * sp * sr - sy * cr, cy * sp * cr + sy * sr},
             {sy * cp, sy * sp * sr + cy * cr, sy * sp * cr - cy * sr},
             {-sp, cp * sr, cp * cr}}};
  }

  const double radii[3] = {0.25, 0.4, 0.55};
  Mat3 rotation{};
};

TEST_F(FacingOctant, SemiAxesPointTowardTheViewer) {
  for (int k = 0; k < 2; ++k) {
    placeAtom(rotations(k), 13);  // quadrant style: outline, principal halves, semi-axes
    std::vector<Point> ends;
    for (const Segment& s : draw()) {
      if (atCentre({s.x2, s.y2})) ends.push_back({s.x1, s.y1});
      if (atCentre({s.x1, s.y1})) ends.push_back({s.x2, s.y2});
    }
    ASSERT_FALSE(ends.empty());
    for (int j = 0; j < 3; ++j) {
      EXPECT_LT(nearest(axisEnd(j, true), ends), 0.5) << "rotation " << k << " axis " << j;
      EXPECT_GT(nearest(axisEnd(j, false), ends), 10) << "rotation " << k << " axis " << j;
    }
    for (const Point& e : ends) {
      double best = std::numeric_limits<double>::max();
      for (int j = 0; j < 3; ++j) best = std::min(best, distance(e, axisEnd(j, true)));
      EXPECT_LT(best, 0.5) << e.x << " " << e.y;
    }
  }
}

TEST_F(FacingOctant, PrincipalEllipsesAreDrawnOnTheirFrontHalves) {
  for (int k = 0; k < 2; ++k) {
    placeAtom(rotations(k), 14);  // hollow: the outline alone
    const std::vector<Segment> outline = draw();
    placeAtom(rotations(k), 12);  // principal: the outline and the principal halves
    const std::vector<Segment> all = draw();
    ASSERT_GT(all.size(), outline.size());
    const std::vector<Point> front = ellipseHalves(true), back = ellipseHalves(false);
    std::size_t onFront = 0, points = 0;
    for (std::size_t i = outline.size(); i < all.size(); ++i)
      for (const Point p : {Point{all[i].x1, all[i].y1}, Point{all[i].x2, all[i].y2}}) {
        ++points;
        onFront += nearest(p, front) < 0.5;
      }
    EXPECT_EQ(onFront, points) << "rotation " << k;
    // And the front halves are drawn: the facing ends of the semi-axes lie on them.
    for (int j = 0; j < 3; ++j) {
      double best = std::numeric_limits<double>::max();
      for (std::size_t i = outline.size(); i < all.size(); ++i)
        best = std::min(best, distanceToSegment(axisEnd(j, true), {all[i].x1, all[i].y1},
                                                {all[i].x2, all[i].y2}));
      EXPECT_LT(best, 0.3) << "rotation " << k << " axis " << j;
    }
    EXPECT_FALSE(back.empty());
  }
}

TEST_F(FacingOctant, ShadingLiesOnTheFacingOctant) {
  for (int k = 0; k < 2; ++k) {
    placeAtom(rotations(k), 13);
    const std::vector<Segment> quadrant = draw();
    placeAtom(rotations(k), 11);  // shaded: the same and shading lines
    const std::vector<Segment> shaded = draw();
    const std::vector<Point> front = ellipseHalves(true);
    std::size_t shading = 0;
    for (const Segment& s : shaded) {
      bool known = false;
      for (const Segment& q : quadrant)
        known = known || (std::fabs(s.x1 - q.x1) + std::fabs(s.y1 - q.y1) + std::fabs(s.x2 - q.x2) +
                              std::fabs(s.y2 - q.y2) <
                          1e-9);
      if (known) continue;
      ++shading;
      // Each shading line runs from a semi-axis facing the viewer to a front principal half.
      for (const Point p : {Point{s.x1, s.y1}, Point{s.x2, s.y2}}) {
        double best = nearest(p, front);
        for (int j = 0; j < 3; ++j)
          best = std::min(best, distanceToSegment(p, {400, 300}, axisEnd(j, true)));
        EXPECT_LT(best, 0.5) << "rotation " << k << " at " << p.x << " " << p.y;
      }
    }
    EXPECT_GT(shading, 0u);
  }
}

}  // namespace
}  // namespace kelvaro::test

// The orientation and geometry routines: the best plane as a viewing frame, the frame from two
// vectors, and the dihedral, torsion and vector angles, with the input each refuses.

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "model/designator.h"
#include "model/orientation.h"
#include "model/selection.h"
#include "test_selection_support.h"

namespace {

using namespace selection_test;
using Frame = Module1::Arr2<float, 3, 3>;
using Codes7 = std::array<std::int64_t, 7>;

kelvaro::Vec3 column(const Frame& f, int k) { return vec(f(1, k), f(2, k), f(3, k)); }

// Scalar product of two fractional vectors under the cell metric, in double.
double metricDot(const kelvaro::Vec3& u, const kelvaro::Vec3& v) {
  double s = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) s += double(u(i)) * double(M::aa(i, j)) * double(v(j));
  return s;
}

// The frame's columns are orthonormal under the metric and right-handed (the cell is).
void expectOrthonormalRightHanded(const Frame& f, double tolerance = 1e-5) {
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 3; ++k)
      EXPECT_NEAR(metricDot(column(f, j), column(f, k)), j == k ? 1.0 : 0.0, tolerance)
          << "columns " << j << ", " << k;
  const double det = f(1, 1) * (f(2, 2) * f(3, 3) - f(3, 2) * f(2, 3)) -
                     f(1, 2) * (f(2, 1) * f(3, 3) - f(3, 1) * f(2, 3)) +
                     f(1, 3) * (f(2, 1) * f(3, 2) - f(3, 1) * f(2, 2));
  EXPECT_GT(det, 0);
}

// The unit vector along fractional direction d under the metric.
kelvaro::Vec3 unit(kelvaro::Vec3 d) {
  const double l = std::sqrt(metricDot(d, d));
  for (int i = 1; i <= 3; ++i) d(i) = static_cast<float>(d(i) / l);
  return d;
}

void selectAll() {
  for (M::Int n = 1; n <= M::natom; ++n) {
    kelvaro::Vec3 p;
    M::atomcoord(n, p);
    M::store(n * 100000 + 55501, p);
  }
}

class Orientation : public ModelTest {
 protected:
  // A cubic 10 Å cell in P1.
  void cubicP1() {
    setCell(10, 10, 10, 90, 90, 90);
    setSymmetry({"x,y,z"});
  }
  // The flat rectangle 2 Å by 1 Å in the ab plane, all four corners selected.
  void rectangle() {
    cubicP1();
    addAtom("C1", 0, 0, 0);
    addAtom("C2", 0.2f, 0, 0);
    addAtom("C3", 0, 0.1f, 0);
    addAtom("C4", 0.2f, 0.1f, 0);
    selectAll();
  }
  std::vector<std::string>& messages() { return ui.messages; }
};

// ---- The typed angle ----

TEST_F(Orientation, TypedDegreesUseTheProgramsFactor) {
  EXPECT_EQ(M::typedangle(5), static_cast<float>(5 * 0.017453293));
  EXPECT_NEAR(M::typedangle(5), 0.08726646, 1e-8);
  EXPECT_EQ(M::typedangle(-30), -static_cast<float>(30 * 0.017453293));
  EXPECT_EQ(M::typedangle(0), 0.0f);
  // Beyond a Single's range there is no angle to turn by.
  EXPECT_TRUE(std::isnan(M::typedangle(1e300)));
}

// ---- Best plane ----

TEST_F(Orientation, BestPlaneOfARectangleLooksOntoTheAbPlane) {
  rectangle();
  ASSERT_TRUE(M::bestplane(0));
  EXPECT_TRUE(messages().empty());
  // The longer edge (along a) horizontal, the plane normal (along c) out of the screen.
  EXPECT_GT(std::fabs(metricDot(column(M::refv, 1), unit(vec(1, 0, 0)))), 0.9999);
  EXPECT_GT(std::fabs(metricDot(column(M::refv, 3), unit(vec(0, 0, 1)))), 0.9999);
  expectOrthonormalRightHanded(M::refv);
  EXPECT_NEAR(M::orgn(1), 0.1, 1e-7);
  EXPECT_NEAR(M::orgn(2), 0.05, 1e-7);
  EXPECT_NEAR(M::orgn(3), 0.0, 1e-7);
}

// Six atoms close to a tilted plane in a monoclinic cell: the frame is found in Cartesian space,
// not on the fractional components.
TEST_F(Orientation, BestPlaneFitsCartesianDistancesInAnObliqueCell) {
  setCell(12.748f, 6.11f, 14.87f, 90, 99.51f, 90);
  setSymmetry({"x,y,z"});
  // Cartesian frame of the cell: a along x, b along y, c in the xz plane.
  const double beta = 99.51 * std::numbers::pi / 180;
  const double ax = 12.748, by = 6.11, cx = 14.87 * std::cos(beta), cz = 14.87 * std::sin(beta);
  // The plane through the point (3, 2, 4) Å with in-plane directions e1 (long) and e2 (short).
  const double e1[3] = {0.8, 0.36, 0.48}, e2[3] = {-0.6, 0.48, 0.64};
  const double normal[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
  const double place[6][3] = {{-3, -1, 0.02}, {3, -1, -0.02}, {-3, 1, -0.02},
                              {3, 1, 0.02},   {0, 0.5, 0.01}, {0, -0.5, -0.01}};
  for (const auto& s : place) {
    double x[3];
    for (int i = 0; i < 3; ++i)
      x[i] = std::array{3.0, 2.0, 4.0}[i] + s[0] * e1[i] + s[1] * e2[i] + s[2] * normal[i];
    const double fz = x[2] / cz, fx = (x[0] - cx * fz) / ax, fy = x[1] / by;
    addAtom("C", float(fx), float(fy), float(fz));
  }
  selectAll();
  ASSERT_TRUE(M::bestplane(0));
  expectOrthonormalRightHanded(M::refv);
  // Cartesian components of the reference vectors.
  auto cart = [&](int k) {
    return std::array{M::refv(1, k) * ax + M::refv(3, k) * cx, M::refv(2, k) * by,
                      M::refv(3, k) * cz};
  };
  auto along = [](const std::array<double, 3>& v, const double* d) {
    return std::fabs(v[0] * d[0] + v[1] * d[1] + v[2] * d[2]);
  };
  EXPECT_GT(along(cart(1), e1), 0.9999);
  EXPECT_GT(along(cart(3), normal), 0.9999);
  // Depths about the centroid are small and add up to nothing.
  double sum = 0;
  for (M::Int l = 1; l <= M::latom; ++l) {
    const kelvaro::Vec3 d =
        vec(M::atoms(1, l) - M::orgn(1), M::atoms(2, l) - M::orgn(2), M::atoms(3, l) - M::orgn(3));
    const double depth = metricDot(d, column(M::refv, 3));
    EXPECT_LT(std::fabs(depth), 0.025);
    sum += depth;
  }
  EXPECT_NEAR(sum, 0, 1e-4);
}

// Two equal spreads: a triangle's normal goes out of the screen, a rod's axis upright.
TEST_F(Orientation, BestPlaneOfATriangleAndOfARod) {
  cubicP1();
  const float h = 0.1f * std::sqrt(3.0f) / 2;
  addAtom("A", 0.5f, 0.5f, 0.5f);
  addAtom("B", 0.5f, 0.6f, 0.5f);
  addAtom("C", 0.5f + h, 0.55f, 0.5f);
  selectAll();
  ASSERT_TRUE(M::bestplane(0));
  EXPECT_GT(std::fabs(metricDot(column(M::refv, 3), unit(vec(0, 0, 1)))), 0.9999);
  expectOrthonormalRightHanded(M::refv);
  EXPECT_TRUE(M::wrkv == M::refv);

  M::reset();
  cubicP1();
  // Along a from -0.2 to 0.2, with a square cross-section in b and c.
  for (const auto& p :
       {std::array{-0.2f, 0.f, 0.f}, std::array{0.2f, 0.f, 0.f}, std::array{0.f, 0.01f, 0.f},
        std::array{0.f, -0.01f, 0.f}, std::array{0.f, 0.f, 0.01f}, std::array{0.f, 0.f, -0.01f}})
    addAtom("R", 0.5f + p[0], 0.5f + p[1], 0.5f + p[2]);
  selectAll();
  ASSERT_TRUE(M::bestplane(0));
  EXPECT_GT(std::fabs(metricDot(column(M::refv, 2), unit(vec(1, 0, 0)))), 0.9999);
  expectOrthonormalRightHanded(M::refv);
}

// Two equal spreads leave the direction in the screen open: it is built from the first of the
// reference vectors 1, 2, 3 in force that stands well across the unique axis (|cos| < 0.58). A
// disc then shows that vector's direction across the vertical, a rod across the horizontal.
TEST_F(Orientation, BestPlaneOfADiscOrARodTakesTheFirstReferenceVectorAcrossIt) {
  struct Case {
    const char* what;
    bool disc;
    std::array<double, 3> axis;  // Cartesian: the disc's normal or the rod's direction
    int first;                   // the first reference vector across the axis
  };
  const double s30 = 0.5, c30 = std::sqrt(3.0) / 2;
  const Case cases[] = {
      {"disc facing c: a and b across it", true, {0, 0, 1}, 1},
      {"disc facing a: b and c across it", true, {1, 0, 0}, 2},
      {"disc between a and c: a and b across it", true, {s30, 0, c30}, 1},
      {"rod along b: a and c across it", false, {0, 1, 0}, 1},
      {"rod between a and c: b and c across it", false, {c30, 0, s30}, 2},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    M::reset();
    cubicP1();
    // Two directions across the axis, u and v, in Cartesian units.
    const auto& n = t.axis;
    const std::array<double, 3> e =
        std::fabs(n[1]) < 0.9 ? std::array{0.0, 1.0, 0.0} : std::array{1.0, 0.0, 0.0};
    std::array<double, 3> u = {n[1] * e[2] - n[2] * e[1], n[2] * e[0] - n[0] * e[2],
                               n[0] * e[1] - n[1] * e[0]};
    const double lu = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (double& x : u) x /= lu;
    const std::array<double, 3> v = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2],
                                     n[0] * u[1] - n[1] * u[0]};
    // In the 10 Å cube a fractional coordinate is a tenth of the Cartesian one.
    const auto add = [](const std::array<double, 3>& p) {
      addAtom("X", float(0.5 + p[0] / 10), float(0.5 + p[1] / 10), float(0.5 + p[2] / 10));
    };
    if (t.disc) {
      for (int k = 0; k < 6; ++k) {  // a regular hexagon of radius 1 Å
        const double phi = k * std::numbers::pi / 3;
        add({std::cos(phi) * u[0] + std::sin(phi) * v[0],
             std::cos(phi) * u[1] + std::sin(phi) * v[1],
             std::cos(phi) * u[2] + std::sin(phi) * v[2]});
      }
    } else {  // 2 Å each way along the axis, a square cross-section of 0.1 Å
      for (const double l : {-2.0, 2.0}) add({l * n[0], l * n[1], l * n[2]});
      for (const auto& w : {u, v})
        for (const double l : {-0.1, 0.1}) add({l * w[0], l * w[1], l * w[2]});
    }
    selectAll();
    const Frame before = M::refv;
    ASSERT_TRUE(M::bestplane(0));
    const kelvaro::Vec3 axis = unit(vec(float(n[0]), float(n[1]), float(n[2])));
    // The unique axis out of the screen (disc) or vertical (rod): the degenerate case was taken.
    ASSERT_GT(std::fabs(metricDot(column(M::refv, t.disc ? 3 : 2), axis)), 0.9999);
    expectOrthonormalRightHanded(M::refv);
    // The in-screen vector built as axis x first is square to that first vector.
    const kelvaro::Vec3 first = column(before, t.first);
    EXPECT_NEAR(metricDot(column(M::refv, t.disc ? 2 : 1), first), 0.0, 1e-5);
  }
}

TEST_F(Orientation, BestPlaneRefusesWhatDefinesNoPlane) {
  struct Case {
    const char* what;
    std::vector<std::array<float, 3>> atoms;
    const char* message;
    bool originMoves;  // to the centroid, before the plane is found wanting
  };
  const Case cases[] = {
      {"two atoms",
       {{0, 0, 0}, {0.1f, 0, 0}},
       " At least 3 atoms are needed to define a plane. Use CHOOSE first.",
       false},
      {"three on a line",
       {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}},
       "Unable to determine a best plane",
       true},
      {"one position three times",
       {{0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}},
       "Unable to determine a best plane",
       true},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    M::reset();
    messages().clear();
    cubicP1();
    // Written straight into the selection, as a structure file can hold it.
    for (const auto& p : t.atoms) {
      ++M::latom;
      for (int i = 1; i <= 3; ++i) M::atoms(i, M::latom) = p[static_cast<std::size_t>(i - 1)];
      M::atomsid(M::latom) = 155501;
    }
    M::orgn(1) = 0.9f;
    const Frame before = M::refv;
    EXPECT_FALSE(M::bestplane(0));
    EXPECT_EQ(messages(), std::vector<std::string>{t.message});
    EXPECT_TRUE(M::refv == before);
    EXPECT_EQ(M::orgn(1) != 0.9f, t.originMoves);
  }
}

TEST_F(Orientation, BestPlaneOriginField) {
  rectangle();
  struct Case {
    std::int64_t code;
    std::array<float, 3> origin;
  };
  const Case cases[] = {
      {0, {0.1f, 0.05f, 0}},   {-3, {0.1f, 0.05f, 0}},      // below 1: the centroid
      {1, {0, 0, 0}},                                       // 1 is the first atom
      {3, {0, 0.1f, 0}},       {355501, {0, 0.1f, 0}},      // atom 3
      {265501, {1.2f, 0, 0}},                               // atom 2 one cell along a
      {999, {0.1f, 0.05f, 0}}, {355502, {0.1f, 0.05f, 0}},  // no such atom, no element 2
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.code);
    ASSERT_TRUE(M::bestplane(t.code));
    for (int i = 1; i <= 3; ++i)
      EXPECT_NEAR(M::orgn(i), t.origin[static_cast<std::size_t>(i - 1)], 1e-6);
  }
}

// ---- The frame from two vectors ----

TEST_F(Orientation, VectorFrameOfTheDesignValues) {
  rectangle();
  struct Case {
    bool parallel;
    std::array<std::array<float, 3>, 3> columns;
  };
  const Case cases[] = {
      {true, {{{0.1f, 0, 0}, {0, -0.1f, 0}, {0, 0, -0.1f}}}},
      {false, {{{0.1f, 0, 0}, {0, 0, -0.1f}, {0, 0.1f, 0}}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.parallel ? "parallel" : "perpendicular");
    ASSERT_TRUE(M::vectorframe(t.parallel, {155501, 165501, 155501, 156501}));
    for (int k = 1; k <= 3; ++k)
      for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(M::refv(i, k),
                    t.columns[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i - 1)],
                    1e-7);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(Orientation, VectorFrameInAHexagonalCell) {
  setCell(5, 5, 10, 90, 90, 120);
  setSymmetry({"x,y,z"});
  addAtom("C", 0.1f, 0.2f, 0.3f);
  for (bool parallel : {true, false}) {
    ASSERT_TRUE(M::vectorframe(parallel, {155501, 165501, 155501, 156501}));
    expectOrthonormalRightHanded(M::refv);
    EXPECT_NEAR(metricDot(column(M::refv, 1), unit(vec(1, 0, 0))), 1, 1e-6);
    // The normal of the ab plane: out of the screen (reversed) or upright (reversed).
    EXPECT_NEAR(metricDot(column(M::refv, parallel ? 3 : 2), unit(vec(0, 0, 1))), -1, 1e-6);
  }
}

TEST_F(Orientation, VectorFrameRefusals) {
  rectangle();
  const char* const sameEnds = "Origin and terminus must be different to define a vector.";
  struct Case {
    std::array<std::int64_t, 4> codes;
    std::string message;
  };
  const Case cases[] = {
      {{155501, 155501, 155501, 156501}, sameEnds},
      {{155501, 165501, 156501, 156501}, sameEnds},
      {{155501, 165501, 155501, 165501}, "The two vectors must be different to define a plane."},
      // Different codes, one position: no length.
      {{1, 155501, 155501, 156501}, sameEnds},
      // V is U reversed, or U again under other codes: parallel.
      {{155501, 165501, 165501, 155501}, "The two vectors must not be parallel to define a plane."},
      {{1, 165501, 155501, 165501}, "The two vectors must be different to define a plane."},
      {{155501, 165501, 155501, 0},
       "The code for Vector V terminus names no atom or symmetry element of the structure."},
      {{555501, 165501, 155501, 156501},
       "The code for Vector U origin names no atom or symmetry element of the structure."},
      {{155501, 165502, 155501, 156501},
       "The code for Vector U terminus names no atom or symmetry element of the structure."},
  };
  const Frame before = M::refv;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.message);
    messages().clear();
    EXPECT_FALSE(M::vectorframe(true, t.codes));
    EXPECT_EQ(messages(), std::vector<std::string>{t.message});
    EXPECT_TRUE(M::refv == before);
  }
}

// ---- Dihedral, torsion and vector angles ----

// Codes in field order: row 1 left, middle, right; row 2 far left, left, middle, right.
TEST_F(Orientation, AnglesOfSmallFixtures) {
  rectangle();
  addAtom("D", 0, 0.1f, 0.1f);   // 5
  addAtom("E", 0.1f, 0, 0);      // 6
  addAtom("F", 0.1f, -0.1f, 0);  // 7
  addAtom("G", 0.1f, 0.1f, 0);   // 8
  using K = M::AngleKind;
  struct Case {
    const char* what;
    K kind;
    Codes7 codes;
    const char* shown;
  };
  const Case cases[] = {
      {"planes at 45 degrees", K::Dihedral, {1, 6, 3, 0, 1, 6, 5}, "45.0"},
      {"the same plane twice", K::Dihedral, {1, 6, 3, 0, 1, 6, 3}, ".0"},
      {"last two atoms swapped", K::Dihedral, {1, 6, 3, 0, 1, 5, 6}, "135.0"},
      {"trans chain", K::Torsion, {0, 0, 0, 3, 1, 6, 7}, "180.0"},
      {"trans chain backwards", K::Torsion, {0, 0, 0, 7, 6, 1, 3}, "180.0"},
      {"cis chain", K::Torsion, {0, 0, 0, 3, 1, 6, 8}, ".0"},
      {"a vector with itself", K::Vectors, {1, 6, 0, 0, 1, 6, 0}, ".0"},
      {"a vector and its reverse", K::Vectors, {1, 6, 0, 0, 6, 1, 0}, "180.0"},
      {"plain numbers and full codes alike", K::Vectors, {155501, 2, 0, 0, 1, 355501, 0}, "90.0"},
      {"fields the kind does not use", K::Vectors, {1, 6, 99, 99, 1, 3, 99}, "90.0"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    const std::optional<double> angle = M::anglebetween(t.kind, t.codes);
    ASSERT_TRUE(angle.has_value());
    EXPECT_EQ(M::angletext(*angle), t.shown);
  }
  EXPECT_TRUE(messages().empty());
}

// One plane given twice by the same three atoms in another order, and a chain that comes back to
// its first atom: the normals are parallel, and rounding in this triclinic cell takes their
// cosine just past 1. The angle is 0, not undefined.
TEST_F(Orientation, ParallelNormalsInATriclinicCellReadZero) {
  setCell(9.13f, 11.31f, 13.97f, 101.3f, 107.4f, 114.9f);
  setSymmetry({"x,y,z"});
  addAtom("C1", 0.5164f, 0.8046f, 0.9372f);
  addAtom("C2", 0.8798f, 0.6425f, 0.6004f);
  addAtom("C3", 0.8185f, 0.6897f, 0.2263f);
  using K = M::AngleKind;
  const std::pair<K, Codes7> cases[] = {
      {K::Dihedral, {1, 2, 3, 0, 2, 3, 1}},
      {K::Dihedral, {1, 2, 3, 0, 3, 1, 2}},
      {K::Torsion, {0, 0, 0, 1, 2, 3, 1}},
  };
  for (const auto& [kind, codes] : cases) {
    SCOPED_TRACE(codes[4] * 10 + codes[5]);
    const std::optional<double> angle = M::anglebetween(kind, codes);
    ASSERT_TRUE(angle.has_value());
    EXPECT_EQ(M::angletext(*angle), ".0");
  }
  EXPECT_TRUE(messages().empty());
}

// Measured under the metric, not on fractional components: a to b in a hexagonal cell is gamma.
TEST_F(Orientation, VectorAngleInAHexagonalCell) {
  setCell(5, 5, 10, 90, 90, 120);
  setSymmetry({"x,y,z"});
  addAtom("C", 0.1f, 0.2f, 0.3f);
  const auto angle =
      M::anglebetween(M::AngleKind::Vectors, {155501, 165501, 0, 0, 155501, 156501, 0});
  ASSERT_TRUE(angle.has_value());
  EXPECT_EQ(M::angletext(*angle), "120.0");
}

TEST_F(Orientation, AnglesRefusedWithAMessage) {
  rectangle();
  addAtom("L", 0.4f, 0, 0);  // 5: on the line of atoms 1 and 2
  using K = M::AngleKind;
  struct Case {
    K kind;
    Codes7 codes;
    std::string message;
  };
  const Case cases[] = {
      {K::Dihedral,
       {1, 2, 5, 0, 1, 2, 3},
       "The three atoms of plane 1 lie on one line, so they define no plane."},
      {K::Dihedral,
       {1, 2, 3, 0, 1, 2, 2},
       "The three atoms of plane 2 lie on one line, so they define no plane."},
      {K::Torsion,
       {0, 0, 0, 1, 2, 5, 3},
       "Atoms 1, 2 and 3 of the chain lie on one line, so the torsion angle is not defined."},
      {K::Torsion,
       {0, 0, 0, 3, 1, 2, 5},
       "Atoms 2, 3 and 4 of the chain lie on one line, so the torsion angle is not defined."},
      {K::Torsion,
       {0, 0, 0, 3, 1, 1, 4},
       "Atoms 1, 2 and 3 of the chain lie on one line, so the torsion angle is not defined."},
      {K::Vectors,
       {1, 155501, 0, 0, 1, 2, 0},
       "Origin and terminus must be different to define a vector."},
      {K::Vectors,
       {1, 2, 0, 0, 3, 3, 0},
       "Origin and terminus must be different to define a vector."},
      {K::Dihedral,
       {1, 2, 3, 0, 1, 2, 0},
       "The code for atom 3 of plane 2 names no atom or symmetry element of the structure."},
      {K::Torsion,
       {1, 2, 3, 0, 1, 2, 3},
       "The code for atom 1 of the chain names no atom or symmetry element of the structure."},
      {K::Vectors,
       {1, 9, 0, 0, 1, 2, 0},
       "The code for the terminus of vector 1 names no atom or symmetry element of the "
       "structure."},
      {K::Vectors,
       {1, 2, 0, 0, -1, 2, 0},
       "The code for the origin of vector 2 names no atom or symmetry element of the structure."},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.message);
    messages().clear();
    EXPECT_FALSE(M::anglebetween(t.kind, t.codes).has_value());
    EXPECT_EQ(messages(), std::vector<std::string>{t.message});
  }
}

// Torsions and a dihedral of a real structure (a monoclinic P21/c organic crystal at 100 K),
// against a computation of its own in Cartesian coordinates.
TEST_F(Orientation, AnglesAgreeWithACartesianComputation) {
  const double a = 12.748, b = 6.110, c = 14.870, beta = 99.51;
  setCell(float(a), float(b), float(c), 90, float(beta), 90);
  setSymmetry({"x,y,z", "-x,1/2+y,1/2-z", "-x,-y,-z", "x,1/2-y,1/2+z"});
  struct Atom {
    const char* name;
    double x, y, z;
  };
  const Atom atomsOf[] = {
      {"O1", .04768, .80760, .27999},  {"O2", .00781, .7617, .41920},
      {"O3", .21272, .20430, .43265},  {"C2", .05640, .7004, .36037},
      {"C3a", .18080, .5296, .27638},  {"C3", .13090, .5170, .36064},
      {"C4'", .30010, -.1013, .51260}, {"C5'", .22920, .0923, .51735},
      {"C7", .14380, .3759, .42989},   {"O1'", .28836, .2313, .58542},
      {"C2'", .38490, .1359, .61719},  {"C3'", .38880, -.0797, .57093},
  };
  for (const Atom& at : atomsOf) addAtom(at.name, float(at.x), float(at.y), float(at.z));
  enum { O1 = 1, O2, O3, C2, C3a, C3, C4p, C5p, C7, O1p, C2p, C3p };

  // Cartesian position of a code, from the symmetry and translation of its digits.
  const double br = beta * std::numbers::pi / 180;
  auto cartesian = [&](std::int64_t code) {
    const Atom& at = atomsOf[M::atomlist(code) - 1];
    double f[3] = {at.x, at.y, at.z};
    switch (M::symlist(code)) {
      case 2:
        f[0] = -f[0], f[1] = 0.5 + f[1], f[2] = 0.5 - f[2];
        break;
      case 3:
        f[0] = -f[0], f[1] = -f[1], f[2] = -f[2];
        break;
      case 4:
        f[1] = 0.5 - f[1], f[2] = 0.5 + f[2];
        break;
      default:
        break;
    }
    f[0] += double(M::tx(code) - 5);
    f[1] += double(M::ty(code) - 5);
    f[2] += double(M::tz(code) - 5);
    return std::array{a * f[0] + c * std::cos(br) * f[2], b * f[1], c * std::sin(br) * f[2]};
  };
  using V = std::array<double, 3>;
  auto sub = [](V p, V q) { return V{p[0] - q[0], p[1] - q[1], p[2] - q[2]}; };
  auto cross = [](V p, V q) {
    return V{p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
  };
  auto dot = [](V p, V q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
  auto angleOf = [&](V n1, V n2) {
    return std::acos(dot(n1, n2) / std::sqrt(dot(n1, n1) * dot(n2, n2))) * 180 / std::numbers::pi;
  };
  auto code = [](int atom, std::int64_t rest = 55501) { return atom * 100000 + rest; };

  struct Case {
    const char* what;
    M::AngleKind kind;
    Codes7 codes;
  };
  const Case cases[] = {
      {"torsion C7-O3-C5'-C4'",
       M::AngleKind::Torsion,
       {0, 0, 0, code(C7), code(O3), code(C5p), code(C4p)}},
      {"torsion C5'-O3-C7-C3",
       M::AngleKind::Torsion,
       {0, 0, 0, code(C5p), code(O3), code(C7), code(C3)}},
      // Under the screw axis and one cell along c: the same chain, the same angle.
      {"torsion O1-C2-C3-C3a, moved by element 2",
       M::AngleKind::Torsion,
       {0, 0, 0, code(O1, 55602), code(C2, 55602), code(C3, 55602), code(C3a, 55602)}},
      {"dihedral of the planes O1-C2-C3 and O1'-C2'-C3'",
       M::AngleKind::Dihedral,
       {code(O1), code(C2), code(C3), 0, code(O1p), code(C2p), code(C3p)}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    double expected;
    if (t.kind == M::AngleKind::Torsion) {
      const V p1 = cartesian(t.codes[3]), p2 = cartesian(t.codes[4]), p3 = cartesian(t.codes[5]),
              p4 = cartesian(t.codes[6]);
      expected = angleOf(cross(sub(p2, p1), sub(p3, p2)), cross(sub(p3, p2), sub(p4, p3)));
    } else {
      const V p1 = cartesian(t.codes[0]), p2 = cartesian(t.codes[1]), p3 = cartesian(t.codes[2]);
      const V q1 = cartesian(t.codes[4]), q2 = cartesian(t.codes[5]), q3 = cartesian(t.codes[6]);
      expected = angleOf(cross(sub(p2, p1), sub(p3, p1)), cross(sub(q2, q1), sub(q3, q1)));
    }
    const std::optional<double> angle = M::anglebetween(t.kind, t.codes);
    ASSERT_TRUE(angle.has_value());
    EXPECT_NEAR(*angle, expected, 0.05);
  }
  // The published values agree in magnitude to their last place.
  EXPECT_NEAR(*M::anglebetween(M::AngleKind::Torsion, cases[0].codes), 176.5, 0.1);
  EXPECT_NEAR(*M::anglebetween(M::AngleKind::Torsion, cases[1].codes), 170.4, 0.1);
  EXPECT_NEAR(*M::anglebetween(M::AngleKind::Torsion, cases[2].codes), 6.7, 0.1);
}

}  // namespace

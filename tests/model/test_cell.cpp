#include <gtest/gtest.h>

#include <cmath>

#include "model/cell.h"
#include "model/module1.h"
#include "model/test_selection_support.h"

namespace M = Module1;
using kelvaro::Vec3;
using selection_test::setCell;
using selection_test::vec;

namespace {

Vec3 column(const kelvaro::Mat3& m, int k) { return vec(m(1, k), m(2, k), m(3, k)); }

// Checks that the columns of a frame are orthonormal under the current metric.
void expectOrthonormal(const kelvaro::Mat3& frame, float tol) {
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k)
      EXPECT_NEAR(M::vmaav(column(frame, i), column(frame, k)), i == k ? 1.0f : 0.0f, tol)
          << i << "," << k;
}

using Cell = selection_test::ModelTest;

}  // namespace

TEST_F(Cell, CubicCellMetricInverseAndFrame) {
  setCell(10, 10, 10, 90, 90, 90);
  // The factor 0.01745329 leaves cos 90 slightly above 0.
  EXPECT_NEAR(M::a(4), 2.268e-7f, 1e-9f);
  EXPECT_NEAR(M::aa(1, 2), 2.268e-5f, 1e-7f);
  EXPECT_FLOAT_EQ(M::aa(1, 1), 100);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_FLOAT_EQ(M::bb(i, i), 0.01f);
    EXPECT_FLOAT_EQ(M::refv(i, i), 0.1f);
    for (int k = 1; k <= 3; ++k)
      if (i != k) {
        EXPECT_NEAR(M::bb(i, k), 0, 1e-8f);
        EXPECT_NEAR(M::refv(i, k), 0, 1e-7f);
      }
  }
}

TEST_F(Cell, ZerosBecomeTenAngstromAndRightAngles) {
  setCell(0, -3, 0, 0, 0, 0);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(M::a(i), 10);
    EXPECT_EQ(M::a(i + 6), 90);
  }
}

TEST_F(Cell, ObliqueCellsHaveTrueInverseAndOrthonormalDefaultFrame) {
  struct {
    float cell[6];
  } cases[] = {
      {{10, 5, 8, 90, 90, 120}},                  // monoclinic, unique c
      {{7.1f, 9.3f, 11.2f, 90, 104.3f, 90}},      // monoclinic, unique b
      {{5.2f, 6.7f, 8.1f, 78.2f, 85.4f, 69.9f}},  // triclinic
      {{4, 4, 6, 90, 90, 120}},                   // hexagonal
  };
  for (const auto& k : cases) {
    setCell(k.cell[0], k.cell[1], k.cell[2], k.cell[3], k.cell[4], k.cell[5]);
    // aa times bb is the identity.
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        double s = 0;
        for (int m = 1; m <= 3; ++m) s += double(M::aa(i, m)) * M::bb(m, j);
        EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 2e-6) << i << "," << j;
      }
    expectOrthonormal(M::refv, 2e-6f);
    // Reference vector 1 along a, 2 on the side of b, 3 along c* (right-handed).
    EXPECT_FLOAT_EQ(M::refv(1, 1), 1 / k.cell[0]);
    EXPECT_NEAR(M::refv(2, 1), 0, 1e-7f);
    EXPECT_GT(M::refv(2, 2), 0);
    // c* stands perpendicular to a and b.
    EXPECT_NEAR(M::vmaav(column(M::refv, 3), vec(1, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(M::vmaav(column(M::refv, 3), vec(0, 1, 0)), 0, 1e-5f);
    EXPECT_GT(M::refv(3, 3), 0);
    // The working frame is the reference frame; aarev = aa refv.
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(M::wrkv(i, j), M::refv(i, j));
        float s = 0;
        for (int m = 1; m <= 3; ++m) s += M::aa(i, m) * M::refv(m, j);
        EXPECT_NEAR(M::aarev(i, j), s, 1e-5f);
        EXPECT_EQ(M::aawrk(i, j), M::aarev(i, j));
      }
  }
}

TEST_F(Cell, SingularMetricGivesFiniteInverse) {
  // Three 120 degree angles between equal edges enclose no volume.
  setCell(5, 5, 5, 120, 120, 120);
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(std::isfinite(M::bb(i, k)));
  // An exactly singular metric: the zero pivot is replaced, no division by zero.
  M::aa.fill(0);
  M::aa(1, 1) = 4;
  M::aa(2, 2) = 9;
  M::axeqb();
  EXPECT_FLOAT_EQ(M::bb(1, 1), 0.25f);
  EXPECT_NEAR(M::bb(2, 2), 1 / 9.0f, 1e-7f);
  EXPECT_FLOAT_EQ(M::bb(3, 3), 1e15f / 9.0f);
}

TEST_F(Cell, VectorRoutines) {
  setCell(10, 10, 10, 90, 90, 90);
  const Vec3 ex = vec(1, 0, 0), ey = vec(0, 1, 0), zero = vec(0, 0, 0);
  EXPECT_FLOAT_EQ(M::vv(vec(1, 2, 3), vec(4, 5, 6)), 32);
  EXPECT_NEAR(M::vmaav(ex, ex), 100, 1e-4f);
  Vec3 w;
  M::difv(vec(1, 2, 3), vec(0.5f, 0.5f, 4), w);
  EXPECT_EQ(w, vec(0.5f, 1.5f, -1));

  // Cartesian cross product; crystal cross product is turned into fractional components.
  M::norm(ex, ey, w, 1);
  EXPECT_EQ(w, vec(0, 0, 1));
  M::norm(ex, ey, w, -1);
  EXPECT_NEAR(w(3), 0.01f, 1e-8f);

  // unity: unchanged for a zero vector; out may be the input.
  Vec3 out = vec(7, 7, 7);
  M::unity(zero, out, 1);
  EXPECT_EQ(out, vec(7, 7, 7));
  out = vec(3, 0, 4);
  M::unity(out, out, 1);
  EXPECT_EQ(out, vec(0.6f, 0, 0.8f));
  M::unity(ex, out, 0);
  EXPECT_NEAR(out(1), 0.1f, 1e-7f);

  // cosvv: 1 when a vector has no length, not clamped otherwise.
  EXPECT_EQ(M::cosvv(zero, ex), 1);
  EXPECT_NEAR(M::cosvv(ex, ey), 0, 1e-6f);
  EXPECT_NEAR(M::cosvv(ex, vec(-2, 0, 0)), -1, 1e-6f);
}

TEST_F(Cell, AxesBuildsRightHandedFrames) {
  setCell(10, 5, 8, 90, 90, 120);
  Vec3 p = vec(0.3f, 0.1f, 0), q = vec(0, 0, 0.5f);
  M::axes(p, q, 0);  // mode 0 overwrites the arguments with the a and b axes
  EXPECT_EQ(p, vec(1, 0, 0));
  EXPECT_EQ(q, vec(0, 1, 0));

  // Crystal modes: orthonormal under the metric; column 1 along p. With |mode| = 1 the plane of
  // p and q holds columns 1 and 3, with mode -2 columns 1 and 2.
  p = vec(0.1f, 0.2f, 0.05f);
  q = vec(-0.1f, 0.3f, 0.2f);
  for (std::int64_t mode : {-1, -2}) {
    M::axes(p, q, mode);
    expectOrthonormal(M::matrix1, 2e-6f);
    EXPECT_NEAR(M::cosvv(column(M::matrix1, 1), p), 1, 1e-6f) << mode;
    const int other = mode == -1 ? 2 : 3;  // the column perpendicular to the plane
    EXPECT_NEAR(M::vmaav(column(M::matrix1, other), q), 0, 1e-5f) << mode;
  }

  // Cartesian mode 1 with a bond along x and a helper along y.
  Vec3 px = vec(2, 0, 0), py = vec(0, 3, 0);
  M::axes(px, py, 1);
  EXPECT_EQ(column(M::matrix1, 1), vec(1, 0, 0));
  EXPECT_EQ(column(M::matrix1, 2), vec(0, 0, 1));
  EXPECT_EQ(column(M::matrix1, 3), vec(0, -1, 0));

  // Parallel vectors leave zero columns instead of dividing by zero.
  Vec3 p2 = vec(1, 0, 0), q2 = vec(2, 0, 0);
  M::axes(p2, q2, 1);
  EXPECT_EQ(column(M::matrix1, 2), vec(0, 0, 0));
  EXPECT_EQ(column(M::matrix1, 3), vec(0, 0, 0));
}

TEST_F(Cell, HexagonalDefaultFrame) {
  setCell(4, 4, 6, 90, 90, 120);
  EXPECT_GT(M::refv(2, 2), 0);
  // c* lies along c: its a and b components vanish to single precision (against 1/6).
  EXPECT_NEAR(M::refv(1, 3), 0, 1e-6f);
  EXPECT_NEAR(M::refv(2, 3), 0, 1e-6f);
  EXPECT_FLOAT_EQ(M::refv(3, 3), 1 / 6.0f);
}

TEST_F(Cell, MatrixProduct) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      M::matrix1(i, j) = float(i + 2 * j);
      M::matrix2(i, j) = float(i == j ? 2 : (i < j ? 1 : 0));
    }
  M::mm();
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      float s = 0;
      for (int m = 1; m <= 3; ++m) s += M::matrix1(i, m) * M::matrix2(m, j);
      EXPECT_EQ(M::matrix3(i, j), s);
    }
}

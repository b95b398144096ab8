#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/cell.h"
#include "model/module1.h"
#include "model/test_selection_support.h"
#include "model/thermal.h"
#include "model/ui.h"

namespace M = Module1;
using kelvaro::Vec3;
using selection_test::setCell;

namespace {

constexpr double pi = 3.14159265358979323846;

void setAtom(int n, float type, const std::vector<float>& coefficients) {
  for (int i = 1; i <= 6; ++i)
    M::tp(i, n) = i <= static_cast<int>(coefficients.size()) ? coefficients[i - 1] : 0;
  M::tp(7, n) = type;
  if (M::natom < n) M::natom = n;
}

Vec3 axis(int k, int n) {
  Vec3 v;
  for (int i = 1; i <= 3; ++i) v(i) = M::pa(i, k, n);
  return v;
}

void expectSphere(int n, float radius, const char* what) {
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(M::ev(k, n), radius, 1e-4f) << what << " axis " << k;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(M::pa(i, k, n), M::refv(i, k)) << what;
  }
}

void expectOrthonormalAxes(int n, float tol) {
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k)
      EXPECT_NEAR(M::vmaav(axis(i, n), axis(k, n)), i == k ? 1.0f : 0.0f, tol)
          << "atom " << n << " axes " << i << "," << k;
}

// The ellipsoid as a quadratic form in fractional coordinates, sum_k ev(k)^2 (aa pa_k)(aa pa_k)',
// which does not depend on the choice of axes within a degenerate plane or on their signs.
std::vector<double> tensor(int n) {
  std::vector<double> t(9, 0.0);
  for (int k = 1; k <= 3; ++k) {
    double g[3];
    for (int i = 1; i <= 3; ++i) {
      g[i - 1] = 0;
      for (int j = 1; j <= 3; ++j) g[i - 1] += double(M::aa(i, j)) * M::pa(j, k, n);
    }
    const double e2 = double(M::ev(k, n)) * M::ev(k, n);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) t[i * 3 + j] += e2 * g[i] * g[j];
  }
  return t;
}

// Same to single precision, relative to the largest element.
void expectSameTensor(const std::vector<double>& t1, const std::vector<double>& t2,
                      const std::string& what) {
  double largest = 0;
  for (double x : t1) largest = std::max(largest, std::fabs(x));
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(t1[i], t2[i], 5e-6 * largest) << what;
}

using Therm = selection_test::ModelTest;

}  // namespace

TEST_F(Therm, IsotropicAndSphereTypes) {
  setCell(10, 10, 10, 90, 90, 90);
  struct {
    float type;
    float first;
    float radius;
  } cases[] = {
      {6, 0, 0.2f},       // no parameter: the default sphere
      {8, -0.01f, 0.2f},  // any type
      {7, 0.5f, 0.5f},
      {6, 0.05f, 0.22360680f},
      {6, 0.2f, 0.05032889f},   // the Single 0.2 lies above the double 0.2: read as B
      {6, 0.19999f, 0.44720f},  // read as U
      {6, 4.0f, 0.22508f},      // B
      {0, 0.02f, 0.14142136f},  // type 0 with no second coefficient: isotropic
      {3, 0.02f, 0.14142136f},
      {12, 0.04f, 0.2f},  // unknown type codes: isotropic U from coefficient 1
      {-1, 0.09f, 0.3f},
      {1e9f, 0.01f, 0.1f},
      {-1, 4.0f, 0.22508f},     // a negative code is 5 or less: without a second coefficient
      {-1e9f, 1.0f, 0.11254f},  // it is isotropic, and above 0.2 that is a B
  };
  int n = 0;
  for (const auto& k : cases) setAtom(++n, k.type, {k.first});
  M::therm();
  n = 0;
  for (const auto& k : cases) {
    ++n;
    expectSphere(n, k.radius, ("type " + std::to_string(k.type)).c_str());
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Therm, DiagonalTensorInOrthogonalCell) {
  setCell(5, 8, 10, 90, 90, 90);
  setAtom(1, 8, {0.04f, 0.01f, 0.09f, 0, 0, 0});
  M::therm();
  // Ascending: b (0.1), a (0.2), c (0.3).
  const float radius[] = {0.1f, 0.2f, 0.3f};
  const float length[] = {8, 5, 10};
  const int along[] = {2, 1, 3};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(M::ev(k, 1), radius[k - 1], 1e-5f);
    EXPECT_NEAR(std::fabs(M::pa(along[k - 1], k, 1)), 1 / length[k - 1], 1e-6f);
  }
  expectOrthonormalAxes(1, 1e-5f);
}

TEST_F(Therm, ConventionsGiveTheSameEllipsoid) {
  // A monoclinic cell and a general U tensor; each convention's coefficients made from it.
  setCell(7.1f, 9.3f, 11.2f, 90, 104.3f, 90);
  const double U[6] = {0.021, 0.017, 0.025, 0.004, 0.006, -0.003};  // 11 22 33 12 13 23
  const int I[6] = {1, 2, 3, 1, 1, 2}, J[6] = {1, 2, 3, 2, 3, 3};
  auto coefficients = [&](double scale, bool halvedCross, bool reciprocal, bool secondOrder) {
    std::vector<float> c(6);
    for (int m = 0; m < 6; ++m) {
      double s = scale * U[m];
      if (reciprocal) s *= std::sqrt(double(M::bb(I[m], I[m])) * M::bb(J[m], J[m]));
      if (halvedCross && m >= 3) s *= 2;
      c[m] = float(s);
    }
    if (secondOrder) std::swap(c[3], c[5]);
    return c;
  };
  setAtom(1, 8, coefficients(1, false, false, false));           // U
  setAtom(2, 9, coefficients(1, true, false, false));            // U, cross terms doubled
  setAtom(3, 0, coefficients(2 * pi * pi, false, true, false));  // beta
  setAtom(4, 1, coefficients(2 * pi * pi, true, true, false));
  setAtom(5, 2, coefficients(2 * pi * pi / std::log(2.0), false, true, false));  // base 2
  setAtom(6, 3, coefficients(2 * pi * pi / std::log(2.0), true, true, false));
  setAtom(7, 4, coefficients(8 * pi * pi, false, false, false));  // B
  setAtom(8, 5, coefficients(8 * pi * pi, true, false, false));
  setAtom(9, 8.7f, coefficients(1, false, false, false));  // 8.7 reads as 8
  M::therm();
  const std::vector<double> reference = tensor(1);
  for (int n = 2; n <= 9; ++n) expectSameTensor(reference, tensor(n), "atom " + std::to_string(n));
  for (int n = 1; n <= 9; ++n) expectOrthonormalAxes(n, 2e-5f);
  // The second coefficient order: (a, b, c, d, e, f) reads as (a, b, c, f, e, d).
  M::aniso = "11 22 33 23 13 12 ";
  setAtom(10, 8, coefficients(1, false, false, true));
  M::therm();
  expectSameTensor(reference, tensor(10), "second order");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Therm, OnlyTypesUpToFiveTurnIsotropicWithoutASecondCoefficient) {
  setCell(10, 10, 10, 90, 90, 90);
  // Coefficients (0.04, 0, 0.01): types 0 to 5 read coefficient 1 as an isotropic U, a sphere of
  // 0.2 Å; types 8 and 9 keep the flat tensor, whose smallest radius is near 0 (or, when the
  // solver finds its eigenvalue not positive, a sphere of sqrt(0.05 / 3)).
  for (float type : {0.0f, 1.0f, 5.0f}) {
    setAtom(1, type, {0.04f, 0, 0.01f});
    M::therm();
    expectSphere(1, 0.2f, ("type " + std::to_string(type)).c_str());
  }
  for (float type : {8.0f, 9.0f}) {
    setAtom(1, type, {0.04f, 0, 0.01f});
    M::therm();
    EXPECT_LT(M::ev(1, 1), 0.13f) << type;
    EXPECT_NE(M::ev(1, 1), 0) << type;
  }
}

TEST_F(Therm, RotationallySymmetricTensors) {
  setCell(10, 10, 10, 90, 90, 90);
  setAtom(1, 8, {0.01f, 0.01f, 0.01f});  // all three equal: a sphere of 0.1 Å
  setAtom(2, 8, {0.04f, 0.01f, 0.01f});  // unique axis along a, the larger
  setAtom(3, 8, {0.01f, 0.04f, 0.04f});  // unique axis along a, the smaller
  M::therm();
  expectSphere(1, 0.1f, "equal");
  for (int n = 2; n <= 3; ++n) {
    expectOrthonormalAxes(n, 1e-5f);
    const int unique = n == 2 ? 3 : 1;
    EXPECT_NEAR(std::fabs(M::pa(1, unique, n)), 0.1f, 1e-6f) << n;
    EXPECT_NEAR(M::ev(unique, n), n == 2 ? 0.2f : 0.1f, 1e-5f);
    for (int k = 1; k <= 3; ++k)
      if (k != unique) {
        EXPECT_NEAR(M::ev(k, n), n == 2 ? 0.1f : 0.2f, 1e-5f) << n << " " << k;
      }
  }
}

TEST_F(Therm, NotPositiveDefiniteGivesASphere) {
  setCell(10, 10, 10, 90, 90, 90);
  setAtom(1, 8, {0.01f, 0.02f, -0.03f});
  M::therm();
  // sqrt(|0.01 + 0.02 - 0.03| / 3) is 0: the default radius keeps it drawable, negative.
  for (int k = 1; k <= 3; ++k) EXPECT_NE(M::ev(k, 1), 0);
  setAtom(1, 8, {0.01f, 0.02f, -0.06f});
  M::therm();
  expectSphere(1, -0.1f, "negative");
}

TEST_F(Therm, EigenFailureGivesSphereFromTheTrace) {
  setCell(1, 1, 1, 90, 90, 90);
  M::rms.fill(123);  // an earlier solution must not leak into this atom
  setAtom(1, 8, {1e6f, 1e6f, 1e-9f});
  M::therm();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "41 6 Eigen did not converge.");
  expectSphere(1, static_cast<float>(std::sqrt(2e6 / 3)), "no convergence");
}

TEST_F(Therm, AbsurdCoefficientsStillGiveADrawableAtom) {
  setCell(10, 10, 10, 90, 90, 90);
  setAtom(1, 8, {3e38f, 3e38f, 3e38f, 3e38f, 3e38f, 3e38f});
  setAtom(2, 0, {1e-30f, 1e-30f, 1e-30f});
  setAtom(3, 9, {0.01f, 0.01f, 0.01f, 1, 1, 1});  // not positive definite
  M::therm();
  for (int n = 1; n <= 3; ++n)
    for (int k = 1; k <= 3; ++k) {
      EXPECT_TRUE(std::isfinite(M::ev(k, n))) << n;
      EXPECT_NE(M::ev(k, n), 0) << n;
    }
}

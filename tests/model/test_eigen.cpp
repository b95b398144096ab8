#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/module1.h"
#include "model/test_selection_support.h"
#include "model/thermal.h"
#include "model/ui.h"

namespace M = Module1;

namespace {

class Eigen : public selection_test::ModelTest {
 protected:
  static void setDa(const float (&m)[3][3]) {
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) M::da(i, j) = m[i - 1][j - 1];
  }
  static void setDiagonal(float x, float y, float z) { setDa({{x, 0, 0}, {0, y, 0}, {0, 0, z}}); }
  // Whether column k of pat is +-e(axis) (axis 0: the zero column).
  static void expectColumn(int k, int axis) {
    for (int i = 1; i <= 3; ++i)
      EXPECT_NEAR(std::fabs(M::pat(i, k)), i == axis ? 1.0f : 0.0f, 1e-6f)
          << "column " << k << " component " << i;
  }
};

}  // namespace

TEST_F(Eigen, DiagonalMatrices) {
  struct {
    float d[3];
    std::int64_t code;
    float rms[3];
    int columns[3];  // the unit axis of each column, 0 where it must be zero, -1 where unused
  } cases[] = {
      {{0.01f, 0.01f, 0.01f}, -6, {0.01f, 0.01f, 0.01f}, {0, 0, 0}},
      {{0.01f, 0.02f, 0.03f}, 0, {0.01f, 0.02f, 0.03f}, {1, 2, 3}},
      {{0.03f, 0.01f, 0.02f}, 0, {0.01f, 0.02f, 0.03f}, {2, 3, 1}},
      {{0.02f, 0.01f, 0.01f}, -2, {0.01f, 0.01f, 0.02f}, {-1, -1, 1}},
      {{0.01f, 0.02f, 0.02f}, -4, {0.01f, 0.02f, 0.02f}, {1, 0, 0}},
      // Close within 5e-5 absolutely, although 4e-3 apart relatively.
      {{0.01f, 0.01004f, 0.03f}, -2, {0.01f, 0.01004f, 0.03f}, {-1, -1, 3}},
      // A zero determinant: the first root is 0 without bisection.
      {{0, 0.01f, 0.02f}, 0, {0, 0.01f, 0.02f}, {1, 2, 3}},
      // Negative eigenvalues are kept in ascending order.
      {{-0.01f, 0.02f, 0.03f}, 0, {-0.01f, 0.02f, 0.03f}, {1, 2, 3}},
  };
  for (const auto& k : cases) {
    M::pat.fill(9);
    setDiagonal(k.d[0], k.d[1], k.d[2]);
    SCOPED_TRACE(::testing::Message() << k.d[0] << " " << k.d[1] << " " << k.d[2]);
    EXPECT_EQ(M::eigen(0), k.code);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(M::rms(i), k.rms[i - 1], 1e-7f) << i;
    for (int c = 1; c <= 3; ++c)
      if (k.columns[c - 1] >= 0) expectColumn(c, k.columns[c - 1]);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Eigen, NonSymmetricProductWithRealEigenvalues) {
  // A symmetric tensor times a metric: eigenvectors satisfy da x = lambda x.
  setDa({{0.02f, 0.004f, 0.001f}, {0.006f, 0.015f, 0.002f}, {0.0005f, 0.003f, 0.01f}});
  ASSERT_EQ(M::eigen(0), 0);
  EXPECT_LT(M::rms(1), M::rms(2));
  EXPECT_LT(M::rms(2), M::rms(3));
  for (int k = 1; k <= 3; ++k) {
    float length = 0;
    for (int i = 1; i <= 3; ++i) {
      float ax = 0;
      for (int j = 1; j <= 3; ++j) ax += M::da(i, j) * M::pat(j, k);
      EXPECT_NEAR(ax, M::rms(k) * M::pat(i, k), 1e-6f) << k;  // the bisection stops at 5e-7
      length += M::pat(i, k) * M::pat(i, k);
    }
    EXPECT_NEAR(length, 1, 1e-6f);
  }
}

TEST_F(Eigen, ZeroMatrixChangesNothing) {
  M::rms(1) = 7;
  M::pat(2, 2) = 5;
  setDiagonal(0, 0, 0);
  EXPECT_EQ(M::eigen(0), 6);
  EXPECT_EQ(M::rms(1), 7);
  EXPECT_EQ(M::pat(2, 2), 5);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Eigen, NoConvergenceIsReportedOnce) {
  M::rms(1) = 7;
  setDiagonal(1e6f, 1e6f, 1e-9f);
  EXPECT_EQ(M::eigen(0), 6);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "41 6 Eigen did not converge.");
  EXPECT_EQ(M::rms(1), 7);
}

TEST_F(Eigen, TheBisectionCountsThirtyNineSteps) {
  // A root near 0 among eigenvalues up to 1e6 is found only to the absolute tolerance; the larger
  // the norm, the more halvings that takes: 39 are accepted, one found at step 40 is not.
  struct Case {
    float large;
    std::int64_t code;
    const char* message;
  };
  const std::vector<Case> cases = {{3e5f, -4, nullptr},
                                   {5e5f, 6, "40 6 Eigen did not converge."},
                                   {1e6f, 6, "41 6 Eigen did not converge."}};
  for (const Case& c : cases) {
    ui.messages.clear();
    setDiagonal(c.large, c.large, 1e-9f);
    EXPECT_EQ(M::eigen(0), c.code) << c.large;
    EXPECT_EQ(ui.messages,
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.large;
  }
}

TEST_F(Eigen, LargeEigenvaluesAreEqualWithinARelativeTolerance) {
  // Above 1 (the best plane's eigenvalues are sums of squared distances in Å^2) two eigenvalues
  // count as equal when they differ by at most 5e-5 of their size, though by more than 5e-5
  // absolutely. A zero eigenvalue (atoms exactly in one plane) makes the roots exact, so only
  // the tolerance decides.
  struct Case {
    float d[3];
    std::int64_t code;
  };
  const std::vector<Case> cases = {{{0, 10, 10.0004f}, -4},
                                   {{0, 10, 10.002f}, 0},
                                   {{0, 40, 40.0016f}, -4},
                                   {{0, 40, 40.008f}, 0}};
  for (const Case& c : cases) {
    setDiagonal(c.d[0], c.d[1], c.d[2]);
    EXPECT_EQ(M::eigen(0), c.code) << c.d[1] << " " << c.d[2];
  }
  EXPECT_TRUE(ui.messages.empty());
}

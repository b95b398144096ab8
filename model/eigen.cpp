#include <cmath>
#include <string>
#include <utility>

#include "model/cell.h"
#include "model/module1.h"
#include "model/thermal.h"
#include "model/ui.h"

namespace Module1 {

namespace {

constexpr double tolerance = 5e-7;
constexpr int maxSteps = 40;

// det(A - lambda I) = lambda (lambda (t - lambda) + v) + u.
struct Cubic {
  double t, v, u;
  double operator()(double lambda) const { return lambda * (lambda * (t - lambda) + v) + u; }
};

// Ascending roots are "equal" within 100 tolerances, absolute or relative. Sets the number of
// distinct values less two (1, 0 or -1) and returns the result code (0, -2, -4 or -6).
std::int64_t classify(const double (&lambda)[4], int& distinct) {
  std::int64_t code = 0;
  distinct = 1;
  for (int i = 1; i <= 2; ++i) {
    const double gap = lambda[i + 1] - lambda[i];
    const bool equal =
        gap <= 100 * tolerance || (lambda[i] != 0 && std::fabs(gap / lambda[i]) <= 100 * tolerance);
    if (equal) {
      distinct -= 1;
      code -= 2 * i;
    }
  }
  return code;
}

// The columns of `pat` a result code promises, as bits 1 << k.
unsigned promised(std::int64_t code) {
  switch (code) {
    case 0:
      return 2 | 4 | 8;
    case -2:
      return 8;
    case -4:
      return 2;
    default:
      return 0;
  }
}

// One pass of eigenvectors: an eigenvector for each distinct eigenvalue from the cross products
// of rows of the shifted matrix, and its Rayleigh quotient as the refined eigenvalue. Returns the
// columns (bits 1 << k) that could not be formed.
unsigned eigenvectors(double (&lambda)[4], std::int64_t code, int distinct) {
  unsigned missing = 0;
  for (int k = 1; k <= 3; ++k) {
    const bool wanted = distinct == 1 || (distinct == 0 && k == code + 5);
    if (!wanted) {
      for (int i = 1; i <= 3; ++i) pat(i, k) = 0;
      rms(k) = static_cast<float>(lambda[k]);
      continue;
    }
    double A[4][4];
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) A[i][j] = da(i, j);
    for (int i = 1; i <= 3; ++i) A[i][i] = da(i, i) - lambda[k];

    double best[4] = {};
    double bestLength = 0;
    for (int r = 1; r <= 3; ++r) {
      const int s = r % 3 + 1;
      const double w[4] = {0, A[r][2] * A[s][3] - A[s][2] * A[r][3],
                           A[s][1] * A[r][3] - A[s][3] * A[r][1],
                           A[s][2] * A[r][1] - A[s][1] * A[r][2]};
      const double length = w[1] * w[1] + w[2] * w[2] + w[3] * w[3];
      if (length > bestLength) {
        bestLength = length;
        for (int i = 1; i <= 3; ++i) best[i] = w[i];
      }
    }
    if (!(bestLength > 0)) {
      missing |= 1u << k;
      rms(k) = static_cast<float>(lambda[k]);
      continue;
    }
    // Normalised before the Single rounding, so that a tiny cross product cannot vanish.
    const double length = std::sqrt(bestLength);
    Vec3 x;
    float largest = 0;
    for (int i = 1; i <= 3; ++i) {
      x(i) = static_cast<float>(best[i] / length);
      if (std::fabs(x(i)) > std::fabs(largest)) largest = x(i);
    }
    for (int i = 1; i <= 3; ++i) x(i) = x(i) / largest;
    unity(x, x, 1);

    float refined = 0;
    for (int i = 1; i <= 3; ++i)
      refined += x(i) * (da(i, 1) * x(1) + da(i, 2) * x(2) + da(i, 3) * x(3));
    lambda[k] = refined;
    for (int i = 1; i <= 3; ++i) pat(i, k) = x(i);
    rms(k) = refined;
  }
  return missing;
}

}  // namespace

std::int64_t eigen(std::int64_t /*k: not read*/) {
  double A[4][4];
  double sum = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      A[i][j] = da(i, j);
      sum += A[i][j] * A[i][j];
    }
  if (!(sum > 0)) return 6;  // the zero matrix (or one that is not a number): nothing to solve
  const double H = std::sqrt(sum);  // every eigenvalue lies in [-H, H]

  const double det = A[1][1] * (A[2][2] * A[3][3] - A[2][3] * A[3][2]) -
                     A[1][2] * (A[2][1] * A[3][3] - A[2][3] * A[3][1]) +
                     A[1][3] * (A[2][1] * A[3][2] - A[2][2] * A[3][1]);
  const Cubic f{A[1][1] + A[2][2] + A[3][3],
                A[1][2] * A[2][1] + A[1][3] * A[3][1] + A[2][3] * A[3][2] - A[1][1] * A[2][2] -
                    A[1][1] * A[3][3] - A[2][2] * A[3][3],
                det};

  // One root by bisection between 0 (where f = det) and +-H.
  double lambda[4] = {};
  if (f.u != 0) {
    double negative, positive;
    if (f.u > 0) {
      positive = 0;
      negative = f(H) > 0 ? -H : H;
    } else {
      negative = 0;
      positive = f(H) > 0 ? H : -H;
    }
    double x = (negative + positive) / 2;
    int foundAt = maxSteps + 1;
    for (int step = 1; step <= maxSteps; ++step) {
      const double value = f(x);
      if (value < 0) negative = x;
      if (value > 0) positive = x;
      if (value == 0) {
        foundAt = step;
        break;
      }
      const double m = (negative + positive) / 2;
      if (std::fabs(x - m) < tolerance || (x != 0 && std::fabs((x - m) / x) <= tolerance)) {
        x = m;
        foundAt = step;
        break;
      }
      x = m;
    }
    if (foundAt >= maxSteps) {
      kelvaro::ui().message(std::to_string(foundAt) + " 6" + " Eigen did not converge.");
      return 6;
    }
    lambda[3] = x;
  }

  // The other two from the remaining quadratic.
  const double t = f.t - lambda[3];
  double disc = t * t + 4 * (lambda[3] * t + f.v);
  if (disc < 0) disc = 0;
  lambda[1] = (t - std::sqrt(disc)) / 2;
  lambda[2] = (t + std::sqrt(disc)) / 2;
  for (int i = 1; i <= 2; ++i)
    if (lambda[i] > lambda[3]) std::swap(lambda[i], lambda[3]);

  int distinct = 1;
  const std::int64_t first = classify(lambda, distinct);
  const unsigned missing = eigenvectors(lambda, first, distinct);

  // Refined eigenvalues may show a pair equal (or apart) that the roots did not.
  int distinctAgain = 1;
  const std::int64_t second = classify(lambda, distinctAgain);
  if (distinctAgain > distinct) return eigenvectors(lambda, second, distinctAgain) ? 7 : second;
  // A promised column that the first pass could not form still holds an earlier call's values.
  return (missing & promised(second)) ? 7 : second;
}

}  // namespace Module1

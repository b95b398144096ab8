#include "model/thermal.h"

#include <cmath>

#include "model/cell.h"
#include "model/module1.h"
#include "model/text.h"

namespace Module1 {

namespace {

constexpr float defaultRadius = 0.2f;         // Å, an atom without thermal parameters
constexpr double betaFactor = 0.0506605918;   // 1/(2 pi^2)
constexpr double base2Factor = 0.0351152464;  // ln 2/(2 pi^2)
constexpr double bToU = 0.01266515;           // 1/(8 pi^2)
constexpr const char* secondOrder = "11 22 33 23 13 12 ";

float sign(float radius, float eigenvalue) { return eigenvalue < 0 ? -radius : radius; }

// Radius of a sphere: the reference vectors as axes. A radius of zero, or one that is not a
// number, would later be divided by; the default radius stands in.
void sphere(std::int64_t n, float radius) {
  if (!(std::isfinite(radius) && radius != 0)) radius = defaultRadius;
  for (int k = 1; k <= 3; ++k) {
    ev(k, n) = radius;
    for (int i = 1; i <= 3; ++i) pa(i, k, n) = refv(i, k);
  }
}

// The factor g(i, j) that turns coefficient (i, j) of a type into the fractional covariance.
double factor(int type, int i, int j) {
  switch (type) {
    case 0:
    case 1:
      return betaFactor;
    case 2:
    case 3:
      return base2Factor;
    default:
      break;
  }
  const double s =
      std::sqrt(static_cast<double>(bb(i, i))) * std::sqrt(static_cast<double>(bb(j, j)));
  return type <= 5 ? s * betaFactor * 0.25 : s;
}

Vec3 column(const Arr2<float, 3, 3>& m, int k) {
  Vec3 v;
  for (int i = 1; i <= 3; ++i) v(i) = m(i, k);
  return v;
}

// The frame in matrix1 becomes the principal axes of atom n, frame axis i in column target[i].
void takeFrame(std::int64_t n, const int (&target)[4]) {
  for (int i = 1; i <= 3; ++i)
    for (int r = 1; r <= 3; ++r) pa(r, target[i], n) = matrix1(r, i);
}

bool usable(std::int64_t n) {
  for (int k = 1; k <= 3; ++k) {
    if (!std::isfinite(ev(k, n)) || ev(k, n) == 0) return false;
    Vec3 axis;
    for (int i = 1; i <= 3; ++i) axis(i) = pa(i, k, n);
    if (!(vmaav(axis, axis) > 0)) return false;
  }
  return true;
}

void anisotropic(std::int64_t n, int type, const float (&w)[8]) {
  // T: the displacement covariance in fractional coordinates, symmetric.
  const float coefficient[4][4] = {
      {0, 0, 0, 0}, {0, w[1], w[4], w[5]}, {0, w[4], w[2], w[6]}, {0, w[5], w[6], w[3]}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      matrix1(i, j) = static_cast<float>(factor(type, i, j) * coefficient[i][j]);
      matrix2(i, j) = aa(i, j);
    }
  mm();
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) da(i, j) = matrix3(i, j);  // T G

  const std::int64_t code = eigen(0);
  if (code == 6) {
    // No eigenvalues this time (rms holds an earlier atom's): the mean square from the trace.
    const double trace = static_cast<double>(da(1, 1)) + da(2, 2) + da(3, 3);
    sphere(n, static_cast<float>(std::sqrt(std::fabs(trace) / 3)));
    return;
  }
  if (rms(1) <= 0 || code < -5 || code > 0) {
    const double trace = static_cast<double>(rms(1)) + rms(2) + rms(3);
    sphere(n, sign(static_cast<float>(std::sqrt(std::fabs(trace) / 3)), rms(1)));
    return;
  }
  if (code == 0) {
    Vec3 u = column(pat, 1), v = column(pat, 3);
    axes(u, v, -1);
    takeFrame(n, {0, 1, 2, 3});
    for (int k = 1; k <= 3; ++k)
      ev(k, n) = sign(static_cast<float>(std::sqrt(std::fabs(double(rms(k))))), rms(k));
  } else {
    // Two equal eigenvalues: only the unique axis is determined; the other two are any pair
    // perpendicular to it, built from a reference vector far enough from it.
    const int unique = static_cast<int>(code) + 5;  // column 3 for -2, 1 for -4
    Vec3 u = column(pat, unique);
    unity(u, u, -1);
    Vec3 v;
    for (int k = 1; k <= 3; ++k) {
      const Vec3 r = column(refv, k);
      if (std::fabs(vmaav(u, r)) < 0.58f) {
        v = r;
        break;
      }
    }
    // G T G: its quadratic form gives the mean-square displacement along a unit direction.
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        matrix1(i, j) = aa(i, j);
        matrix2(i, j) = da(i, j);
      }
    mm();
    const Arr2<float, 3, 3> gtg = matrix3;
    axes(u, v, -1);
    int target[4] = {};
    for (int i = 1; i <= 3; ++i) target[i] = (i + static_cast<int>(code) + 3 + 3 * 3) % 3 + 1;
    takeFrame(n, target);
    for (int i = 1; i <= 3; ++i) {
      const Vec3 x = column(matrix1, i);
      float q = 0;
      for (int r = 1; r <= 3; ++r)
        q += x(r) * (gtg(r, 1) * x(1) + gtg(r, 2) * x(2) + gtg(r, 3) * x(3));
      const int R = target[i];
      ev(R, n) = sign(static_cast<float>(std::sqrt(std::fabs(static_cast<double>(q)))), rms(R));
    }
  }
  if (!usable(n)) {
    const double trace = static_cast<double>(da(1, 1)) + da(2, 2) + da(3, 3);
    sphere(n, static_cast<float>(std::sqrt(std::fabs(trace) / 3)));
  }
}

}  // namespace

void therm() {
  const bool swapped = aniso == secondOrder;
  const std::int64_t count = natom < maxAtoms ? natom : maxAtoms;
  for (std::int64_t n = 1; n <= count; ++n) {
    const double code = std::trunc(static_cast<double>(tp(tpType, n)));
    int type = code >= 0 && code <= 9 ? static_cast<int>(code) : -1;
    float o = tp(1, n);
    if (!(o > 0)) {
      sphere(n, defaultRadius);
      continue;
    }
    float w[8] = {};
    for (int i = 1; i <= 7; ++i) w[i] = tp(i, n);
    if (swapped) std::swap(w[4], w[6]);
    if (type == 1 || type == 3 || type == 5 || type == 9)
      for (int i = 4; i <= 6; ++i) w[i] = w[i] * 0.5f;
    // Every code of 5 or less, a negative one too, is isotropic without a second coefficient.
    if (code <= 5 && w[2] <= 0) type = 6;
    if (type < 0) {
      // An unknown convention: the first coefficient is taken as an isotropic U.
      sphere(n, std::sqrt(o));
      continue;
    }

    if (type == 6) {
      const float U = heldAsB(o) ? static_cast<float>(o * bToU) : o;
      sphere(n, std::sqrt(U));
    } else if (type == 7) {
      sphere(n, o);
    } else {
      anisotropic(n, type, w);
    }
  }
}

float isotropicHeld(double value, bool isB) {
  const double u = isB ? value / eightPiSquared : value;
  if (heldAsB(u)) return static_cast<float>(isB ? value : u * eightPiSquared);
  return static_cast<float>(u);
}

bool isThermalType(std::string_view text) {
  if (!kelvaro::isNumber(text)) return false;
  const double code = kelvaro::val(text);
  return code >= 0 && code <= 9 && code == std::trunc(code);
}

}  // namespace Module1

#include "model/cell.h"

#include <algorithm>
#include <cmath>

namespace Module1 {

namespace {

// Degrees to radians for the cell cosines, the factor as the program has always used it.
constexpr double cellRadian = 0.01745329;

void copy(const Arr2<float, 3, 3>& from, Arr2<float, 3, 3>& to) {
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k) to(i, k) = from(i, k);
}

}  // namespace

void unitcell() {
  for (int i = 1; i <= 3; ++i) {
    if (a(i) <= 0) a(i) = 10;
    if (a(i + 6) == 0) a(i + 6) = 90;
  }
  for (int j = 1; j <= 3; ++j) {
    a(j + 3) = static_cast<float>(std::cos(static_cast<double>(a(j + 6)) * cellRadian));
    aa(j, j) = a(j) * a(j);
  }
  aa(1, 2) = aa(2, 1) = a(1) * a(2) * a(6);  // a b cos gamma
  aa(1, 3) = aa(3, 1) = a(1) * a(3) * a(5);  // a c cos beta
  aa(2, 3) = aa(3, 2) = a(2) * a(3) * a(4);  // b c cos alpha
  axeqb();

  // The default frame: a horizontal, c* towards the viewer.
  Vec3 p, q;
  axes(p, q, 0);
  copy(matrix1, refv);

  copy(aa, matrix1);
  copy(refv, matrix2);
  copy(refv, wrkv);
  mm();
  copy(matrix3, aarev);
  copy(matrix3, aawrk);
}

void axeqb() {
  // Gauss elimination with partial pivoting on a copy of the metric; the right-hand sides are the
  // identity, so the solution is the inverse.
  double A[4][4] = {};
  double E[4][4] = {};
  for (int i = 1; i <= 3; ++i) {
    for (int k = 1; k <= 3; ++k) A[i][k] = aa(i, k);
    E[i][i] = 1;
  }
  for (int i = 1; i <= 2; ++i) {
    int p = i;
    double largest = 0;
    for (int k = i; k <= 3; ++k) {
      if (std::fabs(A[k][i]) >= largest) {
        p = k;
        largest = std::fabs(A[k][i]);
      }
    }
    if (p != i) {
      for (int m = i; m <= 3; ++m) std::swap(A[i][m], A[p][m]);
      for (int m = 1; m <= 3; ++m) std::swap(E[i][m], E[p][m]);
    }
    if (A[i][i] == 0) continue;  // nothing to eliminate with
    for (int l = i + 1; l <= 3; ++l) {
      if (A[l][i] == 0) continue;
      const double f = A[l][i] / A[i][i];
      A[l][i] = 0;
      for (int m = i + 1; m <= 3; ++m) A[l][m] -= f * A[i][m];
      for (int m = 1; m <= 3; ++m) E[l][m] -= f * E[i][m];
    }
  }
  // A singular metric (a cell without volume) still gets a finite, if huge, inverse.
  for (int k = 1; k <= 3; ++k) {
    if (A[k][k] == 0) {
      const double biggest = std::max({A[1][1], A[2][2], A[3][3]});
      A[k][k] = std::max(1e-25, 1e-15 * biggest);
    }
  }
  for (int k = 1; k <= 3; ++k) {
    for (int g = 3; g >= 1; --g) {
      double s = E[g][k];
      for (int m = g + 1; m <= 3; ++m) s -= A[g][m] * E[m][k];
      E[g][k] = s / A[g][g];
      bb(g, k) = static_cast<float>(E[g][k]);
    }
  }
}

float vv(const Vec3& u, const Vec3& v) { return u(1) * v(1) + u(2) * v(2) + u(3) * v(3); }

float vmaav(const Vec3& u, const Vec3& v) {
  float s = 0;
  for (int i = 1; i <= 3; ++i) s += u(i) * (aa(i, 1) * v(1) + aa(i, 2) * v(2) + aa(i, 3) * v(3));
  return s;
}

float vmqqv(const Vec3& u, const Vec3& v) {
  float s = 0;
  for (int i = 1; i <= 3; ++i) s += u(i) * (qq(i, 1) * v(1) + qq(i, 2) * v(2) + qq(i, 3) * v(3));
  return s;
}

void difv(const Vec3& u, const Vec3& v, Vec3& w) {
  for (int i = 1; i <= 3; ++i) w(i) = u(i) - v(i);
}

void unity(const Vec3& v, Vec3& out, std::int64_t mode) {
  const float q = mode < 1 ? vmaav(v, v) : vv(v, v);
  const auto length = static_cast<float>(std::sqrt(static_cast<double>(q)));
  if (!(length > 0)) return;  // zero, negative or undefined length: nothing to scale
  for (int i = 1; i <= 3; ++i) out(i) = v(i) / length;
}

void norm(const Vec3& u, const Vec3& v, Vec3& w, std::int64_t mode) {
  w(1) = u(2) * v(3) - v(2) * u(3);
  w(2) = v(1) * u(3) - v(3) * u(1);
  w(3) = v(2) * u(1) - v(1) * u(2);
  if (mode < 1) {
    // Components of a cross product of fractional vectors are reciprocal; bb turns them back.
    const Vec3 t = w;
    for (int i = 1; i <= 3; ++i) w(i) = bb(i, 1) * t(1) + bb(i, 2) * t(2) + bb(i, 3) * t(3);
  }
}

void axes(Vec3& p, Vec3& q, std::int64_t mode) {
  if (mode == 0) {
    p.fill(0);
    q.fill(0);
    p(1) = 1;
    q(2) = 1;
  }
  const Vec3 x = p;
  Vec3 y, z;
  if (mode == 1 || mode == -1) {
    norm(p, q, y, mode);
    norm(p, y, z, mode);
  } else {
    norm(p, q, z, mode);
    norm(z, p, y, mode);
  }
  const std::int64_t s = mode < 1 ? -1 : 1;
  const Vec3* from[3] = {&x, &y, &z};
  for (int k = 1; k <= 3; ++k) {
    Vec3 unit;
    unity(*from[k - 1], unit, s);
    for (int i = 1; i <= 3; ++i) matrix1(i, k) = unit(i);
  }
}

void mm() {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      matrix3(i, j) = matrix1(i, 1) * matrix2(1, j) + matrix1(i, 2) * matrix2(2, j) +
                      matrix1(i, 3) * matrix2(3, j);
}

float cosvv(const Vec3& u, const Vec3& v) {
  const float product = vmaav(u, u) * vmaav(v, v);
  const auto length = static_cast<float>(std::sqrt(static_cast<double>(product)));
  if (length > 0) return vmaav(u, v) / length;
  return 1;
}

}  // namespace Module1

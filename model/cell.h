#pragma once
// Cell metric and the vector arithmetic in crystal space (mode < 1: fractional components through
// the metric `aa`) or Cartesian space (mode >= 1: plain components).

#include <cstdint>

#include "model/module1.h"

namespace Module1 {

using kelvaro::Vec3;

/// Completes `a` (defaults, cosines), computes `aa` and `bb`, resets the frame to the default
/// (`refv`, `wrkv`, `aarev`, `aawrk`).
void unitcell();
/// `bb` := inverse of `aa`.
void axeqb();
float vv(const Vec3& u, const Vec3& v);
float vmaav(const Vec3& u, const Vec3& v);
float vmqqv(const Vec3& u, const Vec3& v);
/// w := u - v.
void difv(const Vec3& u, const Vec3& v, Vec3& w);
/// out := v / |v|; out unchanged when the length is not positive. out may be v.
void unity(const Vec3& v, Vec3& out, std::int64_t mode);
/// w := u x v (crystal mode: turned by `bb` into fractional components). w must differ from u, v.
void norm(const Vec3& u, const Vec3& v, Vec3& w, std::int64_t mode);
/// `matrix1` := right-handed orthonormal frame with column 1 along p (mode 0: p, q := a, b axes).
void axes(Vec3& p, Vec3& q, std::int64_t mode);
/// `matrix3` := `matrix1` x `matrix2`.
void mm();
/// Cosine of the angle between two fractional vectors, or 1 when either has zero length.
float cosvv(const Vec3& u, const Vec3& v);

}  // namespace Module1

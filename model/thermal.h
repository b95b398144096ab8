#pragma once
// Thermal ellipsoids: root-mean-square radii `ev` and principal axes `pa` of every atom, from its
// thermal parameters in any of the ten conventions; and the 3 x 3 eigen solver (a symmetric
// tensor times the metric: not symmetric itself, but with real eigenvalues).

#include <cstdint>

namespace Module1 {

/// Recomputes `ev` and `pa` for atoms 1..natom. Needs a current cell metric. Every radius is
/// finite and non-zero: an atom whose tensor gives no ellipsoid is drawn as a sphere.
void therm();
/// Eigenvalues of `da` into `rms`(1..3), ascending, and eigenvectors into the columns of `pat`;
/// returns 0 (three distinct), -2 / -4 (the lower / upper pair equal: only the other column is
/// set), -6 (all equal), 6 (zero matrix or no convergence, with a message; nothing written) or
/// 7 (an eigenvector could not be formed). `k` is not read.
std::int64_t eigen(std::int64_t k);

}  // namespace Module1

#pragma once
// Thermal ellipsoids: root-mean-square radii `ev` and principal axes `pa` of every atom, from its
// thermal parameters in any of the ten conventions; and the symmetric 3 x 3 eigen solver.

#include <cstdint>

namespace Module1 {

/// Recomputes `ev` and `pa` for atoms 1..natom. Needs a current cell metric.
void therm();
/// Eigenvalues of `da` into `rms`(1..3) and eigenvectors into the columns of `pat`; returns the
/// result code (0 on success). `k` is not read.
std::int64_t eigen(std::int64_t k);

}  // namespace Module1

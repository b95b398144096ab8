#pragma once
// Thermal ellipsoids: root-mean-square radii `ev` and principal axes `pa` of every atom, from its
// thermal parameters in any of the ten conventions; and the 3 x 3 eigen solver (a symmetric
// tensor times the metric: not symmetric itself, but with real eigenvalues).

#include <cstdint>
#include <string_view>

namespace Module1 {

/// Recomputes `ev` and `pa` for atoms 1..natom. Needs a current cell metric. Every radius is
/// finite and non-zero: an atom whose tensor gives no ellipsoid is drawn as a sphere.
void therm();
/// Eigenvalues of `da` into `rms`(1..3), ascending, and eigenvectors into the columns of `pat`;
/// returns 0 (three distinct), -2 / -4 (the lower / upper pair equal: only the other column is
/// set), -6 (all equal), 6 (zero matrix or no convergence, with a message; nothing written) or
/// 7 (an eigenvector could not be formed). `k` is not read.
std::int64_t eigen(std::int64_t k);

/// B = 8 pi^2 U.
inline constexpr double eightPiSquared = 78.95683520871486;

/// Whether type 6 reads a value, held as a Single, as a B: above 0.2 once widened back, so that
/// an entered 0.2 (the Single just above it) counts as a B.
inline bool heldAsB(double value) { return static_cast<double>(static_cast<float>(value)) > 0.2; }

/// The isotropic value an atom of type 6 holds for a U, or for a B where `isB`: the type reads a
/// value above 0.2 as B and any other as U, so a U above 0.2 is held as its B (8 pi^2 U), and a
/// B whose U is 0.2 or less as that U.
float isotropicHeld(double value, bool isB);

/// Whether a text is a thermal type code: a whole number from 0 to 9 ("8", "8.0"), not "12",
/// "-1" or "3.7", whose ellipsoid would follow no convention. Thermal rows typed in the window
/// and thermal lines of a structure file are checked by this one test.
bool isThermalType(std::string_view text);

}  // namespace Module1

/*
 * Works on the shared 1-based tables of Module1. cartesian turns each atom's offset from the
 * origin `orgn` into view coordinates through one of two frames. paxes turns an atom's principal
 * axes by its symmetry element, then into the working frame `aawrk`, and builds the ellipsoid's
 * quadratic form `qq` from them. radial fills the outline table `d` from two conjugate
 * semi-diameters `da` by repeated bisection.
 */
#include "model/viewcoords.h"

#include <array>
#include <cmath>
#include <numbers>

#include "model/designator.h"

namespace Module1 {

void cartesian(std::int64_t mode) {
  const auto& m = mode < 1 ? aawrk : aarev;
  for (Int i = 1; i <= latom; ++i) {
    catomid(i) = atomsid(i);
    const float v1 = orgn(1) - atoms(1, i);
    const float v2 = orgn(2) - atoms(2, i);
    const float v3 = orgn(3) - atoms(3, i);
    // Row vector times matrix: view axis j takes its weights from column j of the chosen frame.
    for (Int j = 1; j <= 3; ++j) catom(j, i) = v1 * m(1, j) + v2 * m(2, j) + v3 * m(3, j);
  }
}

bool paxes(std::int64_t code, std::int64_t /*mode*/) {
  const Int n = atomlist(code);
  const Int s = symlist(code);
  // An out-of-range code zeroes every output, so callers reading them draw nothing.
  if (n < 1 || n > maxAtoms || s < 1 || s > nsym) {
    pat.fill(0);
    pac.fill(0);
    qq.fill(0);
    for (Int k = 1; k <= 3; ++k) rms(k) = 0;
    return false;
  }

  for (Int k = 1; k <= 3; ++k)
    for (Int j = 1; j <= 3; ++j)
      pat(k, j) = fs(1, k, s) * pa(1, j, n) + fs(2, k, s) * pa(2, j, n) + fs(3, k, s) * pa(3, j, n);

  for (Int l = 1; l <= 3; ++l)
    for (Int k = 1; k <= 3; ++k)
      pac(l, k) = aawrk(1, l) * pat(1, k) + aawrk(2, l) * pat(2, k) + aawrk(3, l) * pat(3, k);

  // Hydrogen by the first letter only, so "Hg1" counts too.
  const std::string& name = chem(n);
  const float h = (!name.empty() && (name[0] == 'H' || name[0] == 'h')) ? scal4 : 1.0f;

  float w[4] = {0, 0, 0, 0};
  bool finite = true;
  for (Int k = 1; k <= 3; ++k) {
    rms(k) = ev(k, n) * h;
    // A zero radius makes the weight infinite; `qq` is still filled, and only the return value
    // reports it.
    w[k] = 1.0f / (rms(k) * rms(k));
    if (!std::isfinite(w[k])) finite = false;
  }
  for (Int l = 1; l <= 3; ++l)
    for (Int m = l; m <= 3; ++m) {
      // `qq` = pac · diag(w) · pacᵀ is symmetric, so each upper entry is mirrored below.
      const float v = pac(l, 1) * pac(m, 1) * w[1] + pac(l, 2) * pac(m, 2) * w[2] +
                      pac(l, 3) * pac(m, 3) * w[3];
      qq(l, m) = v;
      qq(m, l) = v;
    }
  return finite;
}

void radial(std::int64_t levels) {
  for (Int i = 1; i <= 3; ++i) {
    d(i, 1) = da(i, 1);
    d(i, 129) = da(i, 1);
    d(i, 65) = -da(i, 1);
    d(i, 33) = da(i, 2);
    d(i, 97) = -da(i, 2);
  }
  // Beyond 5 passes the step would fall to 1 and then 0; below 1 there is nothing to fill.
  const Int passes = levels < 0 ? 0 : (levels > 5 ? 5 : levels);
  // Bisecting two conjugate directions pi / 2^j apart and scaling back onto the ellipse.
  static const std::array<float, 6> shrinks = [] {
    std::array<float, 6> s{};
    for (int j = 1; j <= 5; ++j)
      s[static_cast<std::size_t>(j)] = static_cast<float>(
          std::sqrt(1.0 / (2.0 * (1.0 + std::cos(std::numbers::pi / std::ldexp(1.0, j))))));
    return s;
  }();
  for (Int j = 1; j <= passes; ++j) {
    const float shrink = shrinks[static_cast<std::size_t>(j)];
    // Pass 1 has s = 32: b = 33 gives m = 17 (between 1 and 33) and b = 65 gives m = 49; pass 5
    // has s = 2 and fills every even point.
    const Int s = Int{1} << (6 - j);
    for (Int b = s + 1; b <= 65; b += s) {
      const Int m = b - s / 2;
      for (Int i = 1; i <= 3; ++i) {
        d(i, m) = (d(i, b) + d(i, b - s)) * shrink;
        // The opposite half of the ellipse is the point reflected through the centre.
        d(i, m + 64) = -d(i, m);
      }
    }
  }
}

}  // namespace Module1

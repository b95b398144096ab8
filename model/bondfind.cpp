#include "model/bondfind.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/designator.h"
#include "model/module1.h"

namespace Module1 {

namespace {

inline bool inRun(float first, float last, Int atom) {
  const auto x = static_cast<float>(atom);
  return first <= x && x <= last;
}

// Orders the rows by ascending depth key; rows of equal keys keep the order in which they were
// found (the same order a bubble sort with a strict comparison gives, in n log n).
void sortByDepth() {
  const auto n = static_cast<std::size_t>(nbonds);
  static std::vector<std::array<float, 4>> rows;  // kept between drawings: no allocation per image
  rows.resize(n);
  for (std::size_t r = 0; r < n; ++r)
    for (Int f = 1; f <= 4; ++f) rows[r][static_cast<std::size_t>(f - 1)] = bonds(static_cast<Int>(r) + 1, f);
  // A key that is not a number sorts first, so the order stays well defined.
  const auto key = [](float v) { return std::isnan(v) ? -INFINITY : v; };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const auto& x, const auto& y) { return key(x[0]) < key(y[0]); });
  for (std::size_t r = 0; r < n; ++r)
    for (Int f = 1; f <= 4; ++f) bonds(static_cast<Int>(r) + 1, f) = rows[r][static_cast<std::size_t>(f - 1)];
}

}  // namespace

void findbonds() {
  nbonds = 0;
  const Int capacity = bonds.upper1;
  // The view coordinates side by side, for a tight pair loop.
  static std::vector<float> xs, ys, zs;
  const auto n = static_cast<std::size_t>(std::max<Int>(latom, 0));
  xs.resize(n + 1);
  ys.resize(n + 1);
  zs.resize(n + 1);
  for (Int r = 1; r <= latom; ++r) {
    xs[static_cast<std::size_t>(r)] = catom(1, r);
    ys[static_cast<std::size_t>(r)] = catom(2, r);
    zs[static_cast<std::size_t>(r)] = catom(3, r);
  }
  bool full = false;
  for (Int i = 1; i <= nc && !full; ++i) {
    const float m = c(i, 5) * c(i, 5);
    const float minimum = c(i, 6);
    for (Int j = 1; j <= latom - 1 && !full; ++j) {
      const Int atomA = atomlist(catomid(j));
      const auto uj = static_cast<std::size_t>(j);
      const float x1 = xs[uj], y1 = ys[uj], z1 = zs[uj];
      for (Int k = j + 1; k <= latom; ++k) {
        const auto uk = static_cast<std::size_t>(k);
        // Squared distance one axis at a time: most pairs are rejected after one square.
        const double dx = xs[uk] - x1;
        auto q = static_cast<float>(dx * dx);
        if (q > m) continue;
        const double dy = ys[uk] - y1;
        q = static_cast<float>(q + dy * dy);
        if (q > m) continue;
        const double dz = zs[uk] - z1;
        q = static_cast<float>(q + dz * dz);
        if (q > m) continue;
        if (static_cast<float>(std::sqrt(static_cast<double>(q))) < minimum) continue;
        const Int atomB = atomlist(catomid(k));
        const bool wanted = (inRun(c(i, 1), c(i, 2), atomA) && inRun(c(i, 3), c(i, 4), atomB)) ||
                            (inRun(c(i, 3), c(i, 4), atomA) && inRun(c(i, 1), c(i, 2), atomB));
        if (!wanted) continue;
        if (nbonds == capacity) {
          // The list is full: the rest is left out (the plot says so), but the rows found are
          // still sorted, so each bond is drawn at its depth.
          full = true;
          break;
        }
        ++nbonds;
        bonds(nbonds, 1) = (z1 + zs[uk]) * 0.5f;
        bonds(nbonds, 2) = static_cast<float>(j);
        bonds(nbonds, 3) = static_cast<float>(k);
        bonds(nbonds, 4) = static_cast<float>(i);
      }
    }
  }
  if (nbonds > 1) sortByDepth();
}

}  // namespace Module1

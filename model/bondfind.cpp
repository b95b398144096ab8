#include "model/bondfind.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "model/designator.h"
#include "model/module1.h"
#include "model/text.h"

namespace Module1 {

namespace {

inline bool inRun(float first, float last, Int atom) {
  const auto x = static_cast<float>(atom);
  return first <= x && x <= last;
}

// Whether instruction i joins atoms a and b at squared distance q.
bool joins(Int i, float q, Int a, Int b) {
  if (q > c(i, cMaxDistance) * c(i, cMaxDistance)) return false;
  if (static_cast<float>(std::sqrt(static_cast<double>(q))) < c(i, cMinDistance)) return false;
  return (inRun(c(i, cOriginFirst), c(i, cOriginLast), a) &&
          inRun(c(i, cTargetFirst), c(i, cTargetLast), b)) ||
         (inRun(c(i, cTargetFirst), c(i, cTargetLast), a) &&
          inRun(c(i, cOriginFirst), c(i, cOriginLast), b));
}

// The corners of a unit cell: the images of an atom named "Origin", which the unit-cell command
// puts at a cell's corner. One instruction per cell axis joins corners one edge length apart,
// and in a cell with equal edges, or where a face diagonal is as long as an edge, that length
// alone would also join diagonals and join every edge once per instruction. So two corners are
// joined only where they differ by one cell vector, and then by one instruction only.
class Corners {
 public:
  void find() {
    marker_.assign(static_cast<std::size_t>(std::max<Int>(natom, 0)) + 1, false);
    for (Int n = 1; n <= natom && n <= maxAtoms; ++n)
      marker_[static_cast<std::size_t>(n)] = kelvaro::sameText(chem(n), "Origin");
  }

  bool isMarker(Int atom) const {
    return atom >= 1 && atom < static_cast<Int>(marker_.size()) &&
           marker_[static_cast<std::size_t>(atom)];
  }

  /// For two images of the same marker at rows j and k, squared distance q: whether instruction
  /// i is the one that joins them. They must lie one cell vector apart, along axis l; of the
  /// instructions that would join them the l-th draws the edge (the last one where fewer do),
  /// so that in a cube the three instructions draw the a, b and c edges in turn.
  static bool joinedBy(Int i, Int j, Int k, float q, Int atom) {
    const Int axis = cellStep(catomid(j), catomid(k));
    if (axis == 0) return false;
    Int chosen = 0, found = 0;
    for (Int n = 1; n <= nc && found < axis; ++n)
      if (joins(n, q, atom, atom)) {
        chosen = n;
        ++found;
      }
    return chosen == i;
  }

 private:
  /// The axis (1..3) along which two positions lie one whole cell vector apart, or 0.
  static Int cellStep(Int code1, Int code2) {
    kelvaro::Vec3 p, r;
    atomcoord(code1, p);
    atomcoord(code2, r);
    Int axis = 0;
    for (Int l = 1; l <= 3; ++l) {
      const double d = std::fabs(static_cast<double>(r(l)) - static_cast<double>(p(l)));
      if (d < 0.001) continue;
      if (axis != 0 || std::fabs(d - 1) >= 0.001) return 0;
      axis = l;
    }
    return axis;
  }

  std::vector<bool> marker_;
};

// Orders the rows by ascending depth key; rows of equal keys keep the order in which they were
// found (the same order a bubble sort with a strict comparison gives, in n log n).
void sortByDepth() {
  const auto n = static_cast<std::size_t>(nbonds);
  static std::vector<std::array<float, 4>> rows;  // kept between drawings: no allocation per image
  rows.resize(n);
  for (std::size_t r = 0; r < n; ++r)
    for (Int f = 1; f <= 4; ++f)
      rows[r][static_cast<std::size_t>(f - 1)] = bonds(static_cast<Int>(r) + 1, f);
  // A key that is not a number sorts first, so the order stays well defined.
  const auto key = [](float v) { return std::isnan(v) ? -INFINITY : v; };
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const auto& x, const auto& y) { return key(x[0]) < key(y[0]); });
  for (std::size_t r = 0; r < n; ++r)
    for (Int f = 1; f <= 4; ++f)
      bonds(static_cast<Int>(r) + 1, f) = rows[r][static_cast<std::size_t>(f - 1)];
}

// Candidate partners of every row: the rows in the same and the neighbouring cells of a grid
// whose cells are a little larger than the maximum distance, so that no pair farther apart along
// an axis than the maximum is ever looked at. The pairs that remain are tested exactly as all
// pairs would be, in the same order.
class CellGrid {
 public:
  /// False when the grid cannot help (few atoms, a maximum or a position that is not finite).
  bool build(const std::vector<float>& xs, const std::vector<float>& ys,
             const std::vector<float>& zs, double reach) {
    const std::size_t n = xs.size() - 1;
    if (n < 64 || !std::isfinite(reach)) return false;
    std::array<double, 3> low{INFINITY, INFINITY, INFINITY}, high{-INFINITY, -INFINITY, -INFINITY};
    const std::array<const std::vector<float>*, 3> axes{&xs, &ys, &zs};
    for (std::size_t a = 0; a < 3; ++a)
      for (std::size_t r = 1; r <= n; ++r) {
        const double v = (*axes[a])[r];
        if (!std::isfinite(v)) return false;
        low[a] = std::min(low[a], v);
        high[a] = std::max(high[a], v);
      }
    // At most 32 cells along an axis; never smaller than the maximum distance, with room for
    // rounding.
    double size = reach * 1.001 + 1e-4;
    for (std::size_t a = 0; a < 3; ++a) size = std::max(size, (high[a] - low[a]) / 32);
    for (std::size_t a = 0; a < 3; ++a) cells_[a] = static_cast<int>((high[a] - low[a]) / size) + 1;
    cellOf_.resize(n + 1);
    for (std::size_t r = 1; r <= n; ++r) {
      std::array<int, 3> at{};
      for (std::size_t a = 0; a < 3; ++a)
        at[a] = std::min(cells_[a] - 1, static_cast<int>(((*axes[a])[r] - low[a]) / size));
      cellOf_[r] = at;
    }
    // Rows by cell, in row order within each cell.
    const auto count = static_cast<std::size_t>(cells_[0] * cells_[1] * cells_[2]);
    start_.assign(count + 1, 0);
    for (std::size_t r = 1; r <= n; ++r) ++start_[index(cellOf_[r]) + 1];
    for (std::size_t c = 0; c < count; ++c) start_[c + 1] += start_[c];
    rows_.resize(n);
    std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
    for (std::size_t r = 1; r <= n; ++r) rows_[next[index(cellOf_[r])]++] = static_cast<Int>(r);
    return true;
  }

  /// The rows after `row` in its own and the neighbouring cells, in ascending order.
  void partners(Int row, std::vector<Int>& out) const {
    out.clear();
    const auto& at = cellOf_[static_cast<std::size_t>(row)];
    for (int x = std::max(0, at[0] - 1); x <= std::min(cells_[0] - 1, at[0] + 1); ++x)
      for (int y = std::max(0, at[1] - 1); y <= std::min(cells_[1] - 1, at[1] + 1); ++y)
        for (int z = std::max(0, at[2] - 1); z <= std::min(cells_[2] - 1, at[2] + 1); ++z) {
          const std::size_t c = index({x, y, z});
          for (std::size_t i = start_[c]; i < start_[c + 1]; ++i)
            if (rows_[i] > row) out.push_back(rows_[i]);
        }
    std::sort(out.begin(), out.end());
  }

 private:
  std::size_t index(const std::array<int, 3>& at) const {
    return static_cast<std::size_t>((at[0] * cells_[1] + at[1]) * cells_[2] + at[2]);
  }

  std::array<int, 3> cells_{};
  std::vector<std::array<int, 3>> cellOf_;
  std::vector<std::size_t> start_;
  std::vector<Int> rows_;
};

}  // namespace

void findbonds() {
  nbonds = 0;
  const Int capacity = bonds.upper1;
  // The view coordinates side by side, for a tight pair loop.
  static std::vector<float> xs, ys, zs;
  static CellGrid grid;
  static std::vector<Int> partners;
  static Corners corners;
  corners.find();
  const auto n = static_cast<std::size_t>(std::max<Int>(latom, 0));
  xs.resize(n + 1);
  ys.resize(n + 1);
  zs.resize(n + 1);
  for (Int r = 1; r <= latom; ++r) {
    xs[static_cast<std::size_t>(r)] = catom(catomX, r);
    ys[static_cast<std::size_t>(r)] = catom(catomY, r);
    zs[static_cast<std::size_t>(r)] = catom(catomDepth, r);
  }
  bool full = false;
  for (Int i = 1; i <= nc && !full; ++i) {
    const float m = c(i, cMaxDistance) * c(i, cMaxDistance);
    const float minimum = c(i, cMinDistance);
    const bool gridded = grid.build(xs, ys, zs, std::fabs(static_cast<double>(c(i, cMaxDistance))));
    for (Int j = 1; j <= latom - 1 && !full; ++j) {
      const Int atomA = atomlist(catomid(j));
      const auto uj = static_cast<std::size_t>(j);
      const float x1 = xs[uj], y1 = ys[uj], z1 = zs[uj];
      if (gridded) {
        grid.partners(j, partners);
      } else {
        partners.resize(static_cast<std::size_t>(latom - j));
        std::iota(partners.begin(), partners.end(), j + 1);
      }
      for (const Int k : partners) {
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
        const bool wanted = (inRun(c(i, cOriginFirst), c(i, cOriginLast), atomA) &&
                             inRun(c(i, cTargetFirst), c(i, cTargetLast), atomB)) ||
                            (inRun(c(i, cTargetFirst), c(i, cTargetLast), atomA) &&
                             inRun(c(i, cOriginFirst), c(i, cOriginLast), atomB));
        if (!wanted) continue;
        if (atomA == atomB && corners.isMarker(atomA) && !Corners::joinedBy(i, j, k, q, atomA))
          continue;
        if (nbonds == capacity) {
          // The list is full: the rest is left out (the plot says so), but the rows found are
          // still sorted, so each bond is drawn at its depth.
          full = true;
          break;
        }
        ++nbonds;
        bonds(nbonds, bondDepth) = (z1 + zs[uk]) * 0.5f;
        bonds(nbonds, bondAtomA) = static_cast<float>(j);
        bonds(nbonds, bondAtomB) = static_cast<float>(k);
        bonds(nbonds, bondInstruction) = static_cast<float>(i);
      }
    }
  }
  if (nbonds > 1) sortByDepth();
}

}  // namespace Module1

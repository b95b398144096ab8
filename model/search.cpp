#include "model/search.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/cell.h"
#include "model/designator.h"
#include "model/listing.h"
#include "model/selection.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/ui.h"

namespace Module1 {

namespace {

using kelvaro::sameText;

bool unitCellWord() {
  return sameText(quest, "Choose Unit Cell") || sameText(quest, "Remove Unit Cell");
}

/// The neighbour list of the origin atom being searched; kept between calls for its storage.
std::vector<Neighbour>& neighbours() {
  static std::vector<Neighbour> list;
  return list;
}

/// How far the command in progress has come: rows written and whether it stopped at a bound.
struct Progress {
  std::int64_t rows = 0;
  bool stopped = false;
  bool leftOut = false;  // a position found had no room in the full list of selected atoms
};

Progress& progress() {
  static Progress p;
  return p;
}

std::string originText(std::int64_t code) {
  return std::string(trimText(chem(atomlist(code)))) + " (" +
         kelvaro::format(double(code), "########") + ")";
}

/// Rows of the tables of one origin atom with `o` neighbours.
std::int64_t tableRows(std::int64_t o, bool angles) {
  return 3 + o + (angles && o >= 2 ? 3 + o * (o - 1) / 2 : 0);
}

/// The largest translation s <= 4 with s + g <= 0, counting down; -5 (no translation) once the
/// count passes -4, which also ends it for a g that is not a number.
std::int64_t countDown(float g) {
  std::int64_t s = 4;
  while (!(static_cast<float>(s) + g <= 0)) {
    if (--s < -4) return -5;
  }
  return s;
}

/// Target atoms of the run that exist in the parameter list.
std::int64_t firstTarget() { return std::max<std::int64_t>(ar(3), 1); }
std::int64_t lastTarget() { return std::min<std::int64_t>(ar(4), natom); }

}  // namespace

std::string msgTooManyNeighbours(std::int64_t code) {
  const std::string most = std::to_string(maxNeighbours);
  return "More than " + most + " neighbours of " + originText(code) +
         " lie within the distance limit. The nearest " + most +
         " are listed, and the listing stops here.";
}

std::string msgTooManyImages(std::int64_t code) {
  return "More than " + std::to_string(maxImages) + " images of the target atoms lie within " +
         "the distance limit of " + originText(code) + ". The search stops here.";
}

std::string msgTooManyRows(std::int64_t code) {
  return "The listing would grow beyond " + std::to_string(maxListingRows) +
         " rows. It stops before " + originText(code) + ".";
}

void search() {
  progress() = {};
  Box4 lower, upper;
  for (std::int64_t l = 1; l <= 4; ++l) {
    lower(l) = 99;
    upper(l) = -99;
  }
  // The box bounds the coordinates as the parameter list holds them: search2 turns those same
  // coordinates by each element, so box and candidates share one frame whatever element 1 is.
  for (std::int64_t k = firstTarget(); k <= lastTarget(); ++k) {
    const float u[5] = {0, pp(1, k), pp(2, k), pp(3, k), pp(1, k) - pp(2, k)};
    for (std::int64_t l = 1; l <= 4; ++l) {
      if (u[l] > upper(l)) upper(l) = u[l];
      if (u[l] < lower(l)) lower(l) = u[l];
    }
  }

  const float ca = a(4), cb = a(5), cg = a(6);
  const float ca2 = ca * ca, cb2 = cb * cb, cg2 = cg * cg;
  const auto volume = static_cast<float>(1.0 - double(ca2) - double(cb2) - double(cg2) +
                                         2.0 * double(ca) * double(cb) * double(cg));
  if (!(volume > 0) || !std::isfinite(volume)) {
    kelvaro::ui().message(msgImpossibleCell);
    return;
  }

  kelvaro::Vec3 hw;
  const bool cell = unitCellWord();
  for (std::int64_t i = 1; i <= 3; ++i) {
    const float ci = a(i + 3);
    const float ci2 = ci * ci;
    const double extent = std::sqrt((1.0 - double(ci2)) / double(volume));
    hw(i) = cell ? static_cast<float>(0.5 * extent)
                 : static_cast<float>(extent * double(ar5) / double(a(i)));
  }

  kelvaro::Vec3 work;
  if (sameText(quest, "Grow")) {
    // The origin-run becomes a plain interval of full codes; positions added by the walk are
    // appended, so the walk reaches them too and grows on from those inside the interval.
    for (std::int64_t e = 1; e <= 2; ++e) ar(e) = fullCode(ar(e));
    for (std::int64_t l = 1; l <= latom && !progress().stopped; ++l) {
      const std::int64_t code = atomsid(l);
      if (code >= ar(1) && code <= ar(2) && validCode(code)) search2(code, lower, upper, work, hw);
    }
  } else {
    forEachRunCode(ar(1), ar(2), [&](std::int64_t code) { search2(code, lower, upper, work, hw); });
  }
  // A selection cut short would look complete.
  if (progress().leftOut && (sameText(quest, "Choose") || sameText(quest, "Grow")))
    kelvaro::ui().message(msgListFull);
}

bool searchLeftPositionsOut() { return progress().leftOut; }

namespace {

/// What the command word asks of each image found.
struct Intent {
  bool cellChoose = false;  // Choose Unit Cell: keep the images inside the cell
  bool cellWord = false;    // either unit-cell command
  bool remove = false;      // Remove: drop the images within the limit
  bool choose = false;      // Choose or Grow: keep them
};

Intent intentOf(const std::string& word) {
  Intent in;
  in.cellChoose = sameText(word, "Choose Unit Cell");
  in.cellWord = in.cellChoose || sameText(word, "Remove Unit Cell");
  in.remove = sameText(word, "Remove");
  in.choose = sameText(word, "Choose") || sameText(word, "Grow");
  return in;
}

/// The whole-cell translations, tLow(i) to tHigh(i) along each axis, that can bring a target atom
/// under element n within the half-widths `hw` of Q, the origin less the element's translation;
/// false when there are none.
bool translationRange(std::int64_t n, const kelvaro::Vec3& Q, const Box4& lower, const Box4& upper,
                      const kelvaro::Vec3& hw, std::int64_t tHigh[4], std::int64_t tLow[4]) {
  // Bounds of each rotated coordinate over the reference positions of the target atoms.
  kelvaro::Vec3 lo, hi;
  for (std::int64_t i = 1; i <= 3; ++i) {
    lo(i) = 0;
    hi(i) = 0;
    for (std::int64_t j = 1; j <= 3; ++j) {
      const float f = fs(j, i, n);
      if (f > 0) {
        lo(i) += f * lower(j);
        hi(i) += f * upper(j);
      } else if (f < 0) {
        lo(i) += f * upper(j);
        hi(i) += f * lower(j);
      }
    }
  }
  // Rows such as x - y of a hexagonal setting are bounded far tighter by the x - y bounds.
  for (std::int64_t i = 1; i <= 2; ++i) {
    const float c1 = fs(1, i, n);
    if (c1 + fs(2, i, n) == 0 && c1 != 0) {
      lo(i) = c1 < 0 ? c1 * upper(4) : c1 * lower(4);
      hi(i) = c1 < 0 ? c1 * lower(4) : c1 * upper(4);
    }
  }

  bool empty = false;
  for (std::int64_t i = 1; i <= 3; ++i) {
    tHigh[i] = countDown(lo(i) - Q(i) - hw(i));
    tLow[i] = -countDown(Q(i) - hi(i) - hw(i));
    if (tHigh[i] < tLow[i]) empty = true;
  }
  return !empty;
}

/// The neighbours of the origin atom being searched, as the search finds them. Beyond
/// maxNeighbours only the nearest are listed, so the list is cut down to them now and then and the
/// reach shrinks to the farthest kept: an image beyond it could never be listed.
struct Nearest {
  std::vector<Neighbour>& list;
  float reach;             // images at or beyond this distance are passed over
  bool cut = false;        // more than maxNeighbours were found
  std::size_t trimAt = 0;  // the size at which the list is cut down again
};

/// Two images this much apart in distance may be the same point to addNeighbour; twice its
/// tolerance, so that no rounding of the sum can leave one out.
constexpr float sameBand = 0.0002f;

/// Ascending distance; entries of equal distance stay in the order found, so that the ties kept
/// at the farthest distance listed are the ones the search met first.
void sortByDistance(std::vector<Neighbour>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Neighbour& x, const Neighbour& y) { return x.r < y.r; });
}

/// Cuts the list down to its maxNeighbours nearest and the entries less than sameBand beyond the
/// farthest of them. Those stay because a later image of the same point, its distance rounded a
/// little shorter, would otherwise come in as a new point under the reach.
void trim(Nearest& near) {
  std::vector<Neighbour>& list = near.list;
  sortByDistance(list);
  const auto kept = list.begin() + maxNeighbours;
  const float farthest = (kept - 1)->r;
  near.reach = std::min(near.reach, farthest + sameBand);
  // The search starts past the nearest: beyond some 4000 Å the band is lost in the rounding of
  // the sum, and the reach is the farthest of them itself.
  const auto beyond =
      std::find_if(kept, list.end(), [&](const Neighbour& e) { return !(e.r < near.reach); });
  list.erase(beyond, list.end());
  near.cut = true;
  near.trimAt = list.size() + static_cast<std::size_t>(maxNeighbours);
}

/// Takes one image of origin atom `code`: `work` holds its difference from the origin on entry
/// and its position after. False when the search stops (a bound reached, or no room left).
bool takeImage(std::int64_t code, std::int64_t candidate, kelvaro::Vec3& work, const Intent& in,
               Nearest& near, std::int64_t& within, Progress& done) {
  if (in.cellWord) {
    if (std::fabs(work(1)) <= 0.5f && std::fabs(work(2)) <= 0.5f && std::fabs(work(3)) <= 0.5f) {
      atomcoord(candidate, work);
      if (!store(in.cellChoose ? candidate : -candidate, work)) {
        done.stopped = done.leftOut = true;
        return false;
      }
    }
    return true;
  }
  const auto r = static_cast<float>(std::sqrt(double(vmaav(work, work))));
  // The reach is the limit itself until a neighbour list has been cut.
  if (!(r > 0.0001 && r < near.reach)) return true;
  if (++within > maxImages) {
    done.stopped = true;
    kelvaro::ui().message(msgTooManyImages(code));
    return false;
  }
  atomcoord(candidate, work);
  if (in.remove) {
    store(-candidate, work);
  } else if (in.choose) {
    // A position the full list cannot take ends the search: the rest of it could not change the
    // list.
    if (!store(candidate, work)) {
      done.stopped = done.leftOut = true;
      return false;
    }
  } else {
    addNeighbour(near.list, r, candidate, work);
    if (near.list.size() > near.trimAt) trim(near);
  }
  return true;
}

/// The distance table, and for Angles the angle table, of origin atom `code` at P, while the
/// listing has room for them. A list that was cut lists its maxNeighbours nearest and ends the
/// listing.
void listNeighbours(std::int64_t code, const kelvaro::Vec3& P, Nearest& near, Progress& done) {
  const bool distances = sameText(quest, "Distances");
  const bool angles = sameText(quest, "Angles");
  if (!distances && !angles) return;
  std::vector<Neighbour>& found = near.list;
  if (near.cut) {
    sortByDistance(found);
    found.resize(static_cast<std::size_t>(maxNeighbours));
  }
  const std::int64_t rows = tableRows(static_cast<std::int64_t>(found.size()), angles);
  if (done.rows + rows > maxListingRows) {
    done.stopped = true;
    kelvaro::ui().message(msgTooManyRows(code));
    return;
  }
  done.rows += rows;
  sortNeighbours(found);
  if (kelvaro::ReportList* list = kelvaro::ui().reportList()) {
    distanceTable(code, P, found, *list);
    if (angles) angleTable(code, P, found, *list);
  }
  if (near.cut) {
    done.stopped = true;
    kelvaro::ui().message(msgTooManyNeighbours(code));
  }
}

}  // namespace

void search2(std::int64_t code, const Box4& lower, const Box4& upper, kelvaro::Vec3& work,
             const kelvaro::Vec3& hw) {
  Progress& done = progress();
  if (done.stopped) return;
  kelvaro::Vec3 P;
  atomcoord(code, P);
  const Intent intent = intentOf(quest);
  Nearest near{neighbours(), ar5, false, static_cast<std::size_t>(maxNeighbours)};
  near.list.clear();
  std::int64_t within = 0;  // images within the reach, each element's counted

  // Element 100 cannot be named by a two-digit designator code.
  for (std::int64_t n = 1; n <= std::min(nsym, maxUsableSym); ++n) {
    kelvaro::Vec3 Q;
    for (std::int64_t i = 1; i <= 3; ++i) Q(i) = P(i) - ts(i, n);
    std::int64_t tHigh[4], tLow[4];
    if (!translationRange(n, Q, lower, upper, hw, tHigh, tLow)) continue;

    for (std::int64_t t1 = tHigh[1]; t1 >= tLow[1]; --t1)
      for (std::int64_t t2 = tHigh[2]; t2 >= tLow[2]; --t2)
        for (std::int64_t t3 = tHigh[3]; t3 >= tLow[3]; --t3)
          for (std::int64_t b = firstTarget(); b <= lastTarget(); ++b) {
            const std::int64_t t[4] = {0, t1, t2, t3};
            for (std::int64_t i = 1; i <= 3; ++i) {
              float s = 0;
              for (std::int64_t j = 1; j <= 3; ++j) s += fs(j, i, n) * pp(j, b);
              work(i) = s - (Q(i) - static_cast<float>(t[i]));
            }
            const std::int64_t candidate = designatorCode(b, n, t1, t2, t3);
            if (!takeImage(code, candidate, work, intent, near, within, done)) return;
          }
    // Elements that give the same images again then count only those that can still be listed.
    if (near.list.size() > static_cast<std::size_t>(maxNeighbours)) trim(near);
  }
  listNeighbours(code, P, near, done);
}

}  // namespace Module1

#include "render/plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <type_traits>
#include <vector>

#include "model/bondfind.h"
#include "model/designator.h"
#include "model/text.h"
#include "model/ui.h"
#include "model/viewcoords.h"
#include "render/bonddraw.h"
#include "render/ellipsoid.h"
#include "render/frame.h"
#include "render/palette.h"
#include "render/projection.h"

namespace Module1 {

namespace {

using kelvaro::Vec3;

// The perspective viewing distance of the plot in Å.
constexpr float perspectiveDistance = 30;
constexpr double degreesToRadians = 0.017453293;
// The viewer point's distance in Å for parallel projection: far enough to be at infinity.
constexpr float farViewer = 1000000;

// Reorders the drawing table from the farthest atom to the nearest; atoms of equal depth keep
// their order (as a bubble sort with a strict comparison would leave them).
void sortByDepth() {
  static std::vector<Int> order;
  static std::vector<std::array<float, 5>> rows;
  static std::vector<Int> codes;
  const auto n = static_cast<std::size_t>(latom);
  order.resize(n);
  std::iota(order.begin(), order.end(), Int{1});
  const auto depth = [](Int row) {
    const float z = catom(catomDepth, row);
    return std::isnan(z) ? -INFINITY : z;
  };
  std::stable_sort(order.begin(), order.end(), [&](Int x, Int y) { return depth(x) < depth(y); });
  rows.resize(n);
  codes.resize(n);
  for (std::size_t r = 0; r < n; ++r) {
    for (Int f = 1; f <= 5; ++f) rows[r][static_cast<std::size_t>(f - 1)] = catom(f, order[r]);
    codes[r] = catomid(order[r]);
  }
  for (std::size_t r = 0; r < n; ++r) {
    const auto row = static_cast<Int>(r) + 1;
    for (Int f = 1; f <= 5; ++f) catom(f, row) = rows[r][static_cast<std::size_t>(f - 1)];
    catomid(row) = codes[r];
  }
}

// What the computed bonds depend on: the structure, the selection, the bond instructions and
// the scale factors. Turning the view, resizing or exposing the canvas changes none of it.
struct BondInputs {
  Int natom = 0, latom = 0, nc = 0;
  Arr2<float, 3, 400> pp;
  Arr2<float, 3, 3> aa;
  Arr1<Int, 1000> atomsid;
  Arr2<float, 3, 1000> atoms;
  Arr2<float, 25, 9> c;
  float scal0 = 0, scal2 = 0, scal4 = 0;

  static BondInputs now() {
    BondInputs x;
    x.natom = Module1::natom;
    x.latom = Module1::latom;
    x.nc = Module1::nc;
    x.pp = Module1::pp;
    x.aa = Module1::aa;
    x.atomsid = Module1::atomsid;
    x.atoms = Module1::atoms;
    x.c = Module1::c;
    x.scal0 = Module1::scal0;
    x.scal2 = Module1::scal2;
    x.scal4 = Module1::scal4;
    return x;
  }
  // Bit for bit, so that a coordinate that is not a number still equals itself.
  bool operator==(const BondInputs& o) const {
    const auto same = [](const auto& x, const auto& y) {
      static_assert(std::is_trivially_copyable_v<std::decay_t<decltype(x)>>);
      return std::memcmp(&x, &y, sizeof x) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
    };
    return natom == o.natom && latom == o.latom && nc == o.nc && same(pp, o.pp) && same(aa, o.aa) &&
           same(atomsid, o.atomsid) && same(atoms, o.atoms) && same(c, o.c) &&
           same(scal0, o.scal0) && same(scal2, o.scal2) && same(scal4, o.scal4);
  }
};

// The capacity message is said once for a state of the bond inputs: a drag, a resize, an expose
// or a print of the same plot would otherwise raise a modal box at every drawing.
bool shouldTellBondCapacity(bool full) {
  static std::unique_ptr<BondInputs> told;
  if (!full) {
    told.reset();
    return false;
  }
  BondInputs inputs = BondInputs::now();
  if (told && *told == inputs) return false;
  told = std::make_unique<BondInputs>(inputs);
  return true;
}

void drawLabels(kelvaro::Surface& g, const kelvaro::PlotOptions& options) {
  if (!options.name && !options.code) return;
  g.setColor(nearBlack);
  const double th = g.textHeight();
  for (Int i = 1; i <= latom; ++i) {
    const double x = catom(catomPixelX, i), y = catom(catomPixelY, i) + th / 3;
    if (options.name) {
      const Int n = atomlist(catomid(i));
      const std::string text = (n >= 0 && n <= maxAtoms) ? chem(n) : std::string();
      g.drawText(text, x - g.textWidth(text) / 2, options.code ? y - th / 2 : y);
    }
    if (options.code) {
      const std::string text = kelvaro::format(static_cast<double>(catomid(i)), "########");
      g.drawText(text, x - g.textWidth(text) / 2, options.name ? y + th / 2 : y);
    }
  }
}

}  // namespace

void graph(kelvaro::Surface& g) {
  const double w = g.width(), h = g.height();
  clearToWhite(g);
  g.setFontName(plotFont);
  g.setFontSize(std::round(std::min(w, h) / 40));

  plainFrame();
  const kelvaro::PlotOptions options = kelvaro::ui().plotOptions();
  view = options.perspective ? perspectiveDistance : 0;
  stereo = options.stereo ? 2 : 1;

  bool full = false;
  for (Int n = 1; n <= stereo; ++n) {
    istereo = n;
    if (stereo == 2) {
      const auto theta = static_cast<float>(static_cast<double>(stereorotation) * degreesToRadians);
      turnedFrame(n == 1 ? theta : -theta);
    }
    cartesian(0);
    autoscale = 1;
    scale(g);
    sortByDepth();
    findbonds();
    full = full || nbonds == bonds.upper1;

    Vec3 viewer;
    const float distance = view > 0 ? view : farViewer;
    for (Int i = 1; i <= 3; ++i) viewer(i) = orgn(i) + refv(i, 3) * distance;

    kelvaro::ReportList* list = kelvaro::ui().reportList();
    if (bonderrorflag == 1) {
      if (list) list->RemoveAllRows();
      bonderrorflag = 0;
    }

    // Back to front: each bond just before the first atom at or in front of its depth key.
    Int b = 1;
    for (Int i = 1; i <= latom; ++i) {
      while (b <= nbonds && !(bonds(b, bondDepth) > catom(catomDepth, i))) drawbond(b++, g, list);
      Vec3 position, centre;
      atomcoord(catomid(i), position);
      for (Int k = 1; k <= 3; ++k) centre(k) = catom(k, i);
      drawatom(g, catomid(i), position, centre, viewer, scal2);
    }
    drawLabels(g, options);
  }
  // Said after the picture, once for the whole drawing; the program's message box waits until
  // the paint is over.
  if (shouldTellBondCapacity(full)) kelvaro::ui().message(msgTooManyBonds);
}

}  // namespace Module1

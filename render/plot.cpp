#include "render/plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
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
    const float z = catom(3, row);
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

void drawLabels(kelvaro::Surface& g, const kelvaro::PlotOptions& options) {
  if (!options.name && !options.code) return;
  g.setColor(nearBlack);
  const double th = g.textHeight();
  for (Int i = 1; i <= latom; ++i) {
    const double x = catom(4, i), y = catom(5, i) + th / 3;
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

  bool capacityTold = false;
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
    // Said once per drawing, also for a stereo pair. The program's message box waits until the
    // paint is over.
    if (nbonds == bonds.upper1 && !capacityTold) {
      kelvaro::ui().message(msgTooManyBonds);
      capacityTold = true;
    }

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
      while (b <= nbonds && !(bonds(b, 1) > catom(3, i))) drawbond(b++, g, list);
      Vec3 position, centre;
      atomcoord(catomid(i), position);
      for (Int k = 1; k <= 3; ++k) centre(k) = catom(k, i);
      drawatom(g, catomid(i), position, centre, viewer, scal2);
    }
    drawLabels(g, options);
  }
}

}  // namespace Module1

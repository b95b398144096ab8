/*
 * Draws the key. It picks the first atom of each distinct `kind`, up to `maxKeyEntries`. It fixes
 * a single, plain, autoscaled frame with `scal1` set from a tenth of the height, then writes a
 * label and draws a sample ellipsoid for every entry down the middle.
 */
#include "render/key.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/module1.h"
#include "model/textutil.h"
#include "render/ellipsoid.h"
#include "render/frame.h"
#include "render/palette.h"
#include "render/plot.h"

namespace Module1 {

namespace {

using kelvaro::Vec3;

constexpr std::string_view cutSet = "(1234567890";
// Smallest font of the key in pixels; larger surfaces get a twentieth of their height.
constexpr double minimumFont = 28;
constexpr float farViewer = 1000000;

std::string cut(const std::string& text) {
  // A position of 0 or less leaves the text whole, so a name beginning with a cut character is
  // kept entire.
  const std::int64_t p = cpos(text, cutSet, 0);
  return p > 0 ? text.substr(0, static_cast<std::size_t>(p)) : text;
}

}  // namespace

std::string keylabel(const std::string& name) { return cut(cut(name)); }

void key(kelvaro::Surface& g) {
  const double w = g.width(), h = g.height();
  clearToWhite(g);
  g.setFontName(plotFont);
  // A height of 400 gives 400 / 20 = 20, so 28 is used; a height of 800 gives 40.
  g.setFontSize(std::round(std::max(minimumFont, h / 20)));

  // One entry per distinct style code, in order of first appearance.
  std::array<Int, maxKeyEntries + 1> entry{};
  Int n = 0;
  for (Int m = 1; m <= natom; ++m) {
    bool seen = false;
    for (Int e = 1; e <= n && !seen; ++e)
      seen = kind(m) == kind(entry[static_cast<std::size_t>(e)]);
    // `entry` is indexed from 1, with slot 0 unused; kinds past the limit are skipped silently.
    if (!seen && n < maxKeyEntries) entry[static_cast<std::size_t>(++n)] = m;
  }

  plainFrame();
  view = 0;
  stereo = 1;
  istereo = 1;
  autoscale = 1;
  scal1 = static_cast<float>(h / 10 * static_cast<double>(scal0));
  const float factor = 2 * scal2;

  Vec3 viewer;
  // The viewer sits a million Å along reference vector 3, far enough that the samples look as in
  // parallel projection.
  for (Int i = 1; i <= 3; ++i) viewer(i) = orgn(i) + refv(i, 3) * farViewer;

  const Vec3 atOrigin;
  for (Int z = 1; z <= n; ++z) {
    const Int atom = entry[static_cast<std::size_t>(z)];
    Vec3 centre;
    centre(1) = -0.5f;
    centre(2) =
        static_cast<float>(12.0 * static_cast<double>(z) / static_cast<double>(n + 1) - 6.5);
    centre(3) = 0;
    g.setColor(nearBlack);
    const std::string label = keylabel(chem(atom));
    // `centre(1) + 1` = 0.5, so the label starts half a scale unit right of the middle, while the
    // ellipsoid lies half a unit left of it.
    const double x = w / 2 + static_cast<double>((centre(1) + 1) * scal1);
    const double y = h / 2 + static_cast<double>(centre(2) * scal1) + g.textHeight() / 3;
    g.drawText(label, x, y);
    drawatom(g, atom, atOrigin, centre, viewer, factor);
  }
}

}  // namespace Module1

#include "render/bonddraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "model/bondtable.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/viewcoords.h"
#include "render/palette.h"
#include "render/projection.h"

namespace Module1 {

namespace {

using kelvaro::Mat3;
using kelvaro::Vec3;

// |cos| between the bond and the line of sight above which the bond is seen end-on.
constexpr double endOn = 0.9994;
// How much wider the near end, and narrower the far end, of a bond pointing at the viewer is.
constexpr float taper = 0.375f;

// u' H v.
float form(const Vec3& u, const Mat3& h, const Vec3& v) {
  float sum = 0;
  for (Int i = 1; i <= 3; ++i) sum += u(i) * (h(i, 1) * v(1) + h(i, 2) * v(2) + h(i, 3) * v(3));
  return sum;
}

Vec3 viewCoords(Int row) {
  Vec3 v;
  for (Int i = 1; i <= 3; ++i) v(i) = catom(i, row);
  return v;
}

// From an atom of the drawing table toward the eye (straight out of the screen in parallel
// projection).
Vec3 towardViewer(Int row) {
  Vec3 v;
  if (view != 0) {
    v(1) = -catom(catomX, row);
    v(2) = -catom(catomY, row);
    v(3) = view - catom(catomDepth, row);
  } else {
    v(3) = 1;
  }
  return v;
}

std::string atomName(Int code) {
  const Int n = atomlist(code);
  return (n >= 0 && n <= maxAtoms) ? chem(n) : std::string();
}

void reportTooThick(kelvaro::ReportList* list, Int code1, Int code2) {
  if (!list) return;
  if (bonderrorflag == 0) {
    list->RemoveAllRows();
    list->AddRow(msgBondTooThick);
    bonderrorflag = 1;
  }
  list->AddRow(aright(atomName(code1), 6) + " (" +
               aright(kelvaro::format(static_cast<double>(code1), "########"), 8) + ") to " +
               aright(atomName(code2), 6) + " (" +
               aright(kelvaro::format(static_cast<double>(code2), "########"), 8) + ")");
}

// The clip surface (x + E)' H (x + E) = b of one end of the cylinder.
struct ClipSurface {
  Mat3 h;
  Vec3 e;
  float b = 1;
};

ClipSurface clipSurface(const Vec3& bond, const Vec3& toViewer) {
  ClipSurface s;
  if (vmqqv(bond, toViewer) >= 0) {
    // The bond leaves the ellipsoid on the side facing the viewer: the ellipsoid itself.
    for (Int i = 1; i <= 3; ++i)
      for (Int j = 1; j <= 3; ++j) s.h(i, j) = qq(i, j);
  } else if (view <= 0) {
    // Hidden side, parallel projection: the atom's outline on the screen, a cylinder along depth.
    for (Int i = 1; i <= 2; ++i)
      for (Int j = 1; j <= 2; ++j) s.h(i, j) = qq(i, j) - qq(i, 3) * qq(3, j) / qq(3, 3);
  } else {
    // Hidden side, perspective: the cone from the eye tangent to the ellipsoid.
    Vec3 p;
    Mat3 m;
    for (Int i = 1; i <= 3; ++i) {
      p(i) = -toViewer(i);
      s.e(i) = p(i) / scal2;
    }
    for (Int i = 1; i <= 3; ++i)
      for (Int j = i; j <= 3; ++j) {
        float sum = 0;
        for (Int t = 1; t <= 3; ++t) sum += pac(i, t) * pac(j, t) * rms(t) * rms(t);
        m(i, j) = m(j, i) = sum;
      }
    const double volume = rms(1) * scal2 * rms(2) * rms(3);
    const auto q = static_cast<float>(volume * volume);
    for (Int i = 1; i <= 3; ++i) {
      const Int i1 = i % 3 + 1, i2 = (i + 1) % 3 + 1;
      for (Int j = i; j <= 3; ++j) {
        const Int j1 = j % 3 + 1, j2 = (j + 1) % 3 + 1;
        const float v = p(i1) * (p(j1) * m(i2, j2) - p(j2) * m(i2, j1)) +
                        p(i2) * (p(j2) * m(i1, j1) - p(j1) * m(i1, j2)) - q * qq(i, j);
        s.h(i, j) = s.h(j, i) = v;
      }
    }
    s.b = 0;
  }
  return s;
}

// Outcome of cutting the circle points at one end.
enum class Cut { Done, TooThick, Degenerate };

// Moves the 17 circle points (scaled by tau) along the bond until they meet the clip surface and
// stores the end points, as offsets in Å from the end's atom, at d(., target + 4m).
Cut cutEnd(const ClipSurface& s, const Vec3& bond, float tau, Int target) {
  const float a = form(bond, s.h, bond);
  if (a == 0 || !std::isfinite(a)) return Cut::Degenerate;
  for (Int m = 0; m <= 16; ++m) {
    Vec3 k, l;
    for (Int i = 1; i <= 3; ++i) {
      k(i) = tau * d(i, 1 + 4 * m);
      l(i) = s.e(i) + k(i);
    }
    const float b = form(l, s.h, bond);
    const float cc = form(l, s.h, l);
    const float disc = b * b - (cc - s.b) * a;
    if (disc < 0) return Cut::TooThick;
    if (!std::isfinite(disc)) return Cut::Degenerate;
    const auto root = static_cast<float>(std::sqrt(static_cast<double>(disc)));
    const float t = (root - b) / a;
    for (Int i = 1; i <= 3; ++i) d(i, target + 4 * m) = (k(i) + t * bond(i)) * scal2;
  }
  return Cut::Done;
}

int px(Int point, Int axis) { return polygonPixel(dp(axis, point)); }

// The two ends of a bond, end 1 the atom nearer the viewer: drawing-table rows, the vectors
// towards the eye and the view coordinates of their atoms (entries 1 and 2).
struct BondEnds {
  std::array<Int, 3> row{};
  std::array<Vec3, 3> toEye{};
  std::array<Vec3, 3> centre{};
};

BondEnds orderedEnds(Int rowA, Int rowB) {
  BondEnds e;
  e.row = {0, rowA, rowB};
  e.toEye = {Vec3{}, towardViewer(rowA), towardViewer(rowB)};
  const bool swap = view != 0 ? vv(e.toEye[1], e.toEye[1]) > vv(e.toEye[2], e.toEye[2])
                              : catom(catomDepth, rowB) > catom(catomDepth, rowA);
  if (swap) {
    std::swap(e.row[1], e.row[2]);
    std::swap(e.toEye[1], e.toEye[2]);
  }
  e.centre = {Vec3{}, viewCoords(e.row[1]), viewCoords(e.row[2])};
  return e;
}

// The direction the bond is seen from, in `o`, and |cos| between it and the bond: the line of
// sight (reference vector 3 in this image's view coordinates, or from the middle of the bond to
// the eye), or, where the bond lies along it, the sum of the ends' vectors towards the eye.
// False when the bond is seen end-on either way: nothing is drawn.
bool viewedAcross(const BondEnds& e, const Vec3& bond, Vec3& o, float& cosine) {
  Vec3 sight;
  for (Int m = 1; m <= 3; ++m) {
    sight(m) = wrkv(1, m) * aarev(1, 3) + wrkv(2, m) * aarev(2, 3) + wrkv(3, m) * aarev(3, 3);
    if (view > 0)
      sight(m) = static_cast<float>(static_cast<double>(sight(m)) * view -
                                    (static_cast<double>(e.centre[1](m)) + e.centre[2](m)) * 0.5);
  }
  unity(sight, o, 1);
  cosine = std::fabs(vv(bond, o));
  if (static_cast<double>(cosine) > endOn) {
    Vec3 both;
    for (Int i = 1; i <= 3; ++i) both(i) = e.toEye[1](i) + e.toEye[2](i);
    unity(both, o, 1);
    cosine = std::fabs(vv(bond, o));
    if (static_cast<double>(cosine) > endOn) return false;
  }
  return true;
}

// The half of the bond's cross-section circle that faces the viewer, in unscaled ellipsoid
// units, at d(., 1 + 4m) for m = 0..16.
void crossSection(Vec3& bond, Vec3& o, float radius) {
  axes(bond, o, 1);
  const float rho = radius / scal2;
  for (Int s = 1; s <= 3; ++s) {
    da(s, 1) = -rho * matrix1(s, 2);
    da(s, 2) = -rho * matrix1(s, 3);
  }
  radial(3);
}

// Cuts the cylinder at each end's ellipsoid and projects the end points: the near end to
// dp(., 1 + 4m), the far end to dp(., 2 + 4m). False when the bond cannot be drawn (reported
// when it is thicker than an atom it joins).
bool cutAndProject(const BondEnds& e, Vec3& bond, float cosine, Int rowA, Int rowB,
                   kelvaro::Surface& g, kelvaro::ReportList* list) {
  for (Int i = 1; i <= 2; ++i) {
    if (!paxes(catomid(e.row[static_cast<std::size_t>(i)]), 2)) return false;
    if (i == 2)
      for (Int s = 1; s <= 3; ++s) bond(s) = -bond(s);
    const ClipSurface surface = clipSurface(bond, e.toEye[static_cast<std::size_t>(i)]);
    const float tau = i == 1 ? 1 + taper * cosine : 1 - taper * cosine;
    // End 1 writes beside the circle points, which end 2 still reads.
    const Cut cut = cutEnd(surface, bond, tau, i == 1 ? 3 : 1);
    if (cut == Cut::TooThick) reportTooThick(list, catomid(rowA), catomid(rowB));
    if (cut != Cut::Done) return false;
    proj(4 - 2 * i, i - 1, e.centre[static_cast<std::size_t>(i)], 1, 65, 4, g);
  }
  return true;
}

// Near-end point m is dp(., 1 + 4m), far-end point m is dp(., 2 + 4m).
Int nearPt(Int m) { return 1 + 4 * m; }
Int farPt(Int m) { return 2 + 4 * m; }

// The projected bond filled, its far-end outline drawn, and a line along it every `step` circle
// points.
void paintBond(kelvaro::Surface& g, const BondLook& look, kelvaro::Color colour, Int step) {
  std::array<int, 124> xy{};
  std::size_t count = 0;
  const auto add = [&](Int point) {
    xy[count++] = px(point, 1);
    xy[count++] = px(point, 2);
  };
  for (Int m = 1; m <= 14; ++m) {
    add(nearPt(m));
    add(nearPt(m + 1));
  }
  add(nearPt(16));
  for (Int m = 16; m >= 1; --m) {
    add(farPt(m));
    add(farPt(m - 1));
  }
  add(nearPt(0));
  g.setColor(look.solid ? colour : white);
  g.fillPolygon(std::span<const int>(xy.data(), count));

  g.setColor(look.solid ? kolor(1) : colour);
  for (Int m = 0; m <= 15; ++m)
    g.drawLine(dp(1, farPt(m)), dp(2, farPt(m)), dp(1, farPt(m + 1)), dp(2, farPt(m + 1)));
  for (Int j = 1; j <= 65; j += step) {
    const Int m = (j - 1) / 4;
    g.drawLine(dp(1, nearPt(m)), dp(2, nearPt(m)), dp(1, farPt(m)), dp(2, farPt(m)));
  }
}

}  // namespace

void drawbond(std::int64_t k, kelvaro::Surface& g, kelvaro::ReportList* list) {
  const Int rowA = kelvaro::toInt(bonds(k, bondAtomA));
  const Int rowB = kelvaro::toInt(bonds(k, bondAtomB));
  const Int instr = kelvaro::toInt(bonds(k, bondInstruction));
  if (rowA < 1 || rowA > maxSelected || rowB < 1 || rowB > maxSelected || instr < 1 ||
      instr > maxBondInstr)
    return;
  const float radius = c(instr, cRadius);
  // Lines less one; a count outside 0..6 (possible from a file) is taken as the nearest of them.
  const Int lines =
      std::clamp<Int>(kelvaro::toInt(static_cast<double>(c(instr, cLines)) - 1.0), -1, 5);
  const BondLook look = decodeBondColour(c(instr, cColour));
  const kelvaro::Color colour = kolor(look.colour);

  if (lines == 0) {
    g.setColor(colour);
    g.drawLine(catom(catomPixelX, rowA), catom(catomPixelY, rowA), catom(catomPixelX, rowB),
               catom(catomPixelY, rowB));
    return;
  }

  const Int step = kelvaro::toInt(128.0 / std::ldexp(1.0, static_cast<int>(lines)));
  const BondEnds ends = orderedEnds(rowA, rowB);
  Vec3 bond;
  difv(ends.centre[2], ends.centre[1], bond);
  unity(bond, bond, 1);

  Vec3 o;
  float cosine = 0;
  if (!viewedAcross(ends, bond, o, cosine)) return;
  crossSection(bond, o, radius);
  if (!cutAndProject(ends, bond, cosine, rowA, rowB, g, list)) return;
  paintBond(g, look, colour, step);
}

}  // namespace Module1

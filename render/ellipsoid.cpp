#include "render/ellipsoid.h"

#include <array>
#include <cmath>

#include "model/atomstyle.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/text.h"
#include "model/viewcoords.h"
#include "render/palette.h"
#include "render/projection.h"

namespace Module1 {

namespace {

using kelvaro::Vec3;

// Below these mean radii (Å) an atom is drawn with half as many points each.
constexpr float sizeThresholds[3] = {0.5f, 0.25f, 0.0625f};
// |cos| between the silhouette normal and a curve's normal from which the curve is taken as
// lying in the silhouette plane (about 2 degrees).
constexpr double nearAxis = 0.99938;
// Pixel shift of the four strokes of a semi-axis line, which makes it slightly heavier.
constexpr double axisShift = 0.001;

Vec3 column(const Arr2<float, 3, 3>& m, Int k) {
  Vec3 v;
  for (Int i = 1; i <= 3; ++i) v(i) = m(i, k);
  return v;
}

// qq x v.
Vec3 qqTimes(const Vec3& v) {
  Vec3 out;
  for (Int l = 1; l <= 3; ++l) out(l) = qq(l, 1) * v(1) + qq(l, 2) * v(2) + qq(l, 3) * v(3);
  return out;
}

// Semi-axis j of the drawn atom as a view-coordinate offset, into column `col` of `da` or `d`.
void semiAxis(Arr2<float, 3, outlineRows>& table, Int col, Int j, float factor) {
  for (Int i = 1; i <= 3; ++i) table(i, col) = pac(i, j) * rms(j) * factor;
}

void semiAxisToDa(Int col, Int j, float factor) {
  for (Int i = 1; i <= 3; ++i) da(i, col) = pac(i, j) * rms(j) * factor;
}

// The scaled unit vector v x factor / sqrt(v'qq v): the point where direction v meets the
// ellipsoid scaled by factor.
void onSurfaceToDa(Int col, const Vec3& v, float factor) {
  const auto f =
      static_cast<float>(static_cast<double>(factor) / std::sqrt(static_cast<double>(vmqqv(v, v))));
  for (Int i = 1; i <= 3; ++i) da(i, col) = v(i) * f;
}

void line(kelvaro::Surface& g, Int p, Int q, double dx = 0, double dy = 0) {
  g.drawLine(dp(1, p) + dx, dp(2, p) + dy, dp(1, q) + dx, dp(2, q) + dy);
}

// Turns every principal axis toward the viewer, so that the columns of pac span the facing
// octant; returns the unit vector from the atom to the viewer.
Vec3 faceViewer(const Vec3& viewer, const Vec3& position) {
  Vec3 u;
  difv(viewer, position, u);
  unity(u, u, 0);
  for (Int j = 1; j <= 3; ++j) {
    const Vec3 axis = column(pat, j);
    if (vmaav(u, axis) < 0)
      for (Int i = 1; i <= 3; ++i) {
        pac(i, j) = -pac(i, j);
        pat(i, j) = -pat(i, j);
      }
  }
  return u;
}

// The normal of the silhouette plane, from the viewing direction `u` in the working frame.
Vec3 silhouetteNormal(const Vec3& u) {
  Vec3 e;
  for (Int l = 1; l <= 3; ++l) e(l) = aawrk(1, l) * u(1) + aawrk(2, l) * u(2) + aawrk(3, l) * u(3);
  unity(e, e, 1);
  Vec3 hn = qqTimes(e);
  unity(hn, hn, 1);
  return hn;
}

// How finely the curves are drawn: fewer points for a smaller atom.
struct Detail {
  Int every = 1;   // step through the outline points
  Int levels = 5;  // bisection passes that fill the outline table
};

Detail detailFor(float factor) {
  const float r1 = rms(1), r2 = rms(2), r3 = rms(3);
  const auto roots = static_cast<float>(std::sqrt(static_cast<double>(r1 * r2)) +
                                        std::sqrt(static_cast<double>(r2 * r3)) +
                                        std::sqrt(static_cast<double>(r1 * r3)));
  const float meanRadius = roots / 3.0f * factor;
  Detail detail;
  for (const float threshold : sizeThresholds)
    if (threshold > meanRadius) {
      --detail.levels;
      detail.every *= 2;
    }
  return detail;
}

// Two conjugate semi-axes of curve m into da: for m = 4 the silhouette, otherwise the principal
// ellipse in the plane of axes F and S. False when the ellipsoid is flat or broken and has no
// outline to draw.
bool conjugateAxes(Int m, Int axisN, Int axisF, Int axisS, const Vec3& hn, float factor) {
  const Vec3 pn = column(pac, axisN);
  if (std::fabs(vv(hn, pn)) >= nearAxis) {
    semiAxisToDa(1, axisF, factor);
    semiAxisToDa(2, axisS, factor);
  } else {
    const Vec3 vf = column(pac, axisF), vs = column(pac, axisS);
    Vec3 kn, y1, y2;
    norm(vf, vs, kn, 1);
    norm(kn, hn, y1, 1);
    unity(y1, y1, 1);
    const Vec3 z = qqTimes(y1);
    norm(z, m == 4 ? hn : kn, y2, 1);
    unity(y2, y2, 1);
    onSurfaceToDa(1, y1, factor);
    onSurfaceToDa(2, y2, factor);
  }
  for (Int i = 1; i <= 3; ++i)
    if (!std::isfinite(da(i, 1)) || !std::isfinite(da(i, 2))) return false;
  return true;
}

// The silhouette filled and outlined.
void drawSilhouette(kelvaro::Surface& g, const Vec3& centre, Int every, kelvaro::Color fill,
                    kelvaro::Color stroke) {
  proj(0, 0, centre, 1, 129, every, g);
  std::array<int, 2 * outlineRows> xy{};
  std::size_t count = 0;
  for (Int p = 1 + every; p <= 129; p += every) {
    xy[count++] = polygonPixel(dp(1, p));
    xy[count++] = polygonPixel(dp(2, p));
  }
  xy[count++] = polygonPixel(dp(1, 1));
  xy[count++] = polygonPixel(dp(2, 1));
  g.setColor(fill);
  g.fillPolygon(std::span<const int>(xy.data(), count));
  g.setColor(stroke);
  for (Int p = 1 + every; p + every <= 129; p += every) line(g, p, p + every);
  line(g, 129, 1 + every);
}

// Semi-axes F and S drawn (shading 1 and more), and `shading` - 1 lines parallel to semi-axis S
// from semi-axis F to the ellipse, at j / shading along F (shading 2 and more).
void shadeQuadrant(kelvaro::Surface& g, const Vec3& centre, Int axisF, Int axisS, float factor,
                   Int shading) {
  semiAxis(d, 1, axisF, factor);
  semiAxis(d, 2, axisS, factor);
  for (Int i = 1; i <= 3; ++i) {
    d(i, 3) = 0;
    da(i, 1) = d(i, 1);
    da(i, 2) = d(i, 2);
  }
  if (shading >= 1) {
    proj(0, 0, centre, 1, 3, 1, g);
    line(g, 1, 3, axisShift, axisShift);
    line(g, 1, 3, -axisShift, axisShift);
    line(g, 1, 3, axisShift, -axisShift);
    line(g, 1, 3, -axisShift, -axisShift);
  }
  if (shading >= 2) {
    for (Int j = 1; j <= shading - 1; ++j) {
      const float f = static_cast<float>(j) / static_cast<float>(shading);
      const auto gq = static_cast<float>(std::sqrt(static_cast<double>(1.0f - f * f)));
      const Int arc = (j % 2 == 1) ? 2 * j - 1 : 2 * j;
      const Int onAxis = (j % 2 == 1) ? 2 * j : 2 * j - 1;
      for (Int i = 1; i <= 3; ++i) {
        d(i, onAxis) = f * da(i, 1);
        d(i, arc) = f * da(i, 1) + gq * da(i, 2);
      }
    }
    proj(0, 0, centre, 1, 2 * (shading - 1), 1, g);
    for (Int j = 1; j <= shading - 1; ++j) line(g, 2 * j - 1, 2 * j);
  }
}

}  // namespace

void drawatom(kelvaro::Surface& g, std::int64_t code, const Vec3& position, const Vec3& centre,
              const Vec3& viewer, float factor) {
  // Style digit and colour part of the atom style code.
  const Int n = atomlist(code);
  if (n < 1 || n > maxAtoms) return;
  const AtomStyle look = decodeStyle(kind(n));
  const Int style = look.style;
  const kelvaro::Color fill = look.solid ? paletteColour(look.colour) : white;
  const kelvaro::Color stroke = look.solid ? kolor(1) : paletteColour(look.colour);
  const Int shading = style == 1 ? 6 : (style == 3 ? 1 : 0);
  const Int lastCurve = style == 4 ? 4 : 1;

  if (!paxes(code, 2)) return;
  const Vec3 u = faceViewer(viewer, position);
  const Vec3 hn = silhouetteNormal(u);
  const Detail detail = detailFor(factor);

  // Curve 4 is the silhouette, curves 3 to 1 the principal ellipses (front halves).
  for (Int m = 4; m >= lastCurve; --m) {
    const Int axisN = ((m + 1) % 3) + 1, axisF = ((m + 2) % 3) + 1, axisS = (m % 3) + 1;
    if (!conjugateAxes(m, axisN, axisF, axisS, hn, factor)) return;
    radial(detail.levels);
    if (m == 4) {
      drawSilhouette(g, centre, detail.every, fill, stroke);
      continue;
    }
    proj(0, 0, centre, 1, 65, detail.every, g);
    for (Int p = 1; p + detail.every <= 65; p += detail.every) line(g, p, p + detail.every);
    shadeQuadrant(g, centre, axisF, axisS, factor, shading);
  }
}

}  // namespace Module1

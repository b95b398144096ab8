#include "render/projection.h"

#include <algorithm>
#include <cmath>

namespace Module1 {

float eyeDistance(float distance) { return std::max(distance, view * 0.01f); }

namespace {

double images() { return static_cast<double>(stereo > 0 ? stereo : 1); }

// Pixel x of a point `along` pixels right of the centre of the current image.
double pixelX(double w, double along) {
  return w * 0.5 / images() + along + w * static_cast<double>(istereo - 1) / images();
}

}  // namespace

void scale(kelvaro::Surface& g) {
  const double w = g.width();
  const double h = g.height();
  if (autoscale == 1) {
    float e1 = 0, e2 = 0;
    for (Int i = 1; i <= latom; ++i) {
      e1 = std::max(e1, std::fabs(catom(catomX, i)));
      e2 = std::max(e2, std::fabs(catom(catomY, i)));
    }
    // Atoms all on the line of sight (one atom, or none) have no extent: take 1 Å.
    if (!(e1 > 0) && !(e2 > 0)) e1 = e2 = 1;
    const double fit = std::min(w / images() / e1, h / e2) * 0.5;
    scal1 = static_cast<float>(fit) * scal0;
  }
  for (Int i = 1; i <= latom; ++i) {
    float s = scal1;
    if (view > 0) s = view * scal1 / eyeDistance(view - catom(catomDepth, i));
    catom(catomPixelX, i) =
        static_cast<float>(pixelX(w, static_cast<double>(catom(catomX, i)) * s));
    catom(catomPixelY, i) = static_cast<float>(h * 0.5 + static_cast<double>(catom(catomY, i)) * s);
  }
}

void proj(std::int64_t offset, std::int64_t base, const kelvaro::Vec3& centre, std::int64_t first,
          std::int64_t last, std::int64_t step, kelvaro::Surface& g) {
  const bool any = step == 0 || (step > 0 ? first <= last : first >= last);
  if (!any) return;
  // The last point reached; the indices in between lie between it and the first, so checking
  // these two checks them all, and the points are then read and written through their rows.
  const std::int64_t end = step == 0 ? first : first + (last - first) / step * step;
  for (const std::int64_t k : {first, end}) {
    (void)d(3, offset + k);
    (void)dp(2, base + k);
  }
  const float* x0 = &d(1, offset + first);
  const float* y0 = &d(2, offset + first);
  const float* z0 = &d(3, offset + first);
  float* px = &dp(1, base + first);
  float* py = &dp(2, base + first);
  const std::int64_t count = step == 0 ? 1 : (end - first) / step + 1;

  const double w = g.width();
  const double yMiddle = g.height() * 0.5;
  const float cx = centre(1), cy = centre(2), zc = centre(3);
  const double s = scal1;
  // pixelX's two terms, formed once (the sum keeps its order, so the result is the same).
  const double middle = w * 0.5 / images(), image = w * static_cast<double>(istereo - 1) / images();
  const float eye = view;
  for (std::int64_t j = 0, at = 0; j < count; ++j, at += step) {
    float x = x0[at] + cx;
    float y = y0[at] + cy;
    if (eye > 0) {
      const float t = eye / eyeDistance(eye - zc - z0[at]);
      x = t * x;
      y = t * y;
    }
    px[at] = static_cast<float>(middle + x * s + image);
    py[at] = static_cast<float>(yMiddle + y * s);
  }
}

}  // namespace Module1

#pragma once
// From view coordinates (Å) to pixels of the surface being drawn: the plot scale, parallel or
// perspective projection, and the side-by-side images of a stereo pair.

#include <cstdint>

#include "model/module1.h"
#include "render/surface.h"

namespace Module1 {

/// Distance from the eye (perspective, `view` > 0) of a point at `distance` = view - depth: a
/// point at or beyond the eye is held at one hundredth of the viewing distance in front of it, so
/// the magnification view / distance stays finite and positive (at most 100).
float eyeDistance(float distance);

/// With `autoscale` 1 chooses `scal1` so that the selected atoms fill `scal0` of the half width
/// of one image or of the half height (an extent of 1 Å when all lie on the line of sight); then
/// places every selected atom: `catom`(4..5, i) := its pixel position in image `istereo`.
void scale(kelvaro::Surface& g);

/// Projects the outline points `d`(., offset + k), relative to `centre` (view coordinates), into
/// `dp`(., base + k) for k = first, first + step, ... up to last (down to last for a negative
/// step; a step of 0 projects `first` alone).
void proj(std::int64_t offset, std::int64_t base, const kelvaro::Vec3& centre, std::int64_t first,
          std::int64_t last, std::int64_t step, kelvaro::Surface& g);

}  // namespace Module1

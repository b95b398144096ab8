#pragma once
// One atom of the plot or the key drawn as its thermal ellipsoid: the filled outline and, by its
// style, the front halves of the principal ellipses, the semi-axes of the octant facing the
// viewer and shading lines across its three faces.

#include <cstdint>

#include "model/module1.h"
#include "render/surface.h"

namespace Module1 {

/// Draws the atom of `code` (style and colours from its atom style code) centred at view
/// coordinates `centre`. `position` is its fractional position and `viewer` the fractional
/// viewer point, which together decide which octant faces the viewer; `factor` multiplies the
/// radii (`scal2` in the plot, twice that in the key). Overwrites `pat`, `pac`, `rms`, `qq`, `d`,
/// `da` and `dp`. An atom whose ellipsoid cannot be formed (no such atom, a zero radius) is left
/// out.
void drawatom(kelvaro::Surface& g, std::int64_t code, const kelvaro::Vec3& position,
              const kelvaro::Vec3& centre, const kelvaro::Vec3& viewer, float factor);

}  // namespace Module1

#pragma once
// View coordinates of the selected atoms, the thermal ellipsoid of one drawn atom in the working
// frame, and the points of an ellipse for the outline table `d`.

#include <cstdint>

#include "model/module1.h"

namespace Module1 {

/// `catom`(1..3, i) := view coordinates in Å of selected atom i (origin minus atom along the
/// frame: `aawrk` for mode < 1, `aarev` otherwise); `catomid`(i) := its code, in selection order.
void cartesian(std::int64_t mode);

/// `pat`, `pac`, `rms`(1..3) and `qq` for the atom of `code`: its principal axes turned by the
/// code's symmetry element, in the working frame, with the hydrogen factor on the radii. Returns
/// false when nothing of the atom can be drawn: the code names no atom of the tables or no
/// symmetry element in use (a zero ellipsoid is left), or a radius is zero (`qq` not finite).
/// `mode` is not read: the working frame is always used.
bool paxes(std::int64_t code, std::int64_t mode);

/// Fills the outline table `d` with the ellipse of conjugate semi-diameters `da`(., 1) and
/// `da`(., 2): points 1..129 for 5 levels, every second for 4, every fourth for 3, every eighth
/// for 2 (point 129 = point 1). Levels outside 0..5 are taken as the nearest of them.
void radial(std::int64_t levels);

}  // namespace Module1

#pragma once
// The two ways the windows change the view: turning the reference vectors and moving the drawing
// origin. Neither redraws; the caller redraws the open views.

#include <cstdint>

namespace Module1 {

/// Turns the reference vectors about reference vector `axis` (1, 2 or 3) by `angle` radians:
/// new j = cos old j - sin old k, new k = sin old j + cos old k for (axis, j, k) a cyclic order.
/// Leaves `matrix1` = the old frame, `matrix2` = the turn, `matrix3` = the new frame. Another axis
/// or an angle that is not finite changes nothing.
void rotate(std::int64_t axis, float angle);

/// Sets the drawing origin `orgn` to the position of an atom designator code or plain atom number
/// (a code naming no atom keeps it), or for 0 to the centroid of the selected atoms (none selected
/// keeps it).
void origin(std::int64_t code);

}  // namespace Module1

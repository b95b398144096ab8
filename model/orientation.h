#pragma once
// Orientation and geometry on the selected atoms and on atom designator codes: the typed turn
// angle, the centroid, the least-squares plane as the viewing frame, the frame from two vectors,
// and the dihedral, torsion and vector angles. All vectors are fractional; lengths, angles and
// perpendicularity are taken under the cell metric `aa`. Refusals are told through the Ui's
// message box and leave the model as it was.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/module1.h"

namespace Module1 {

/// An angle typed in degrees as radians for `rotate`: degrees x 0.017453293 (in double, then
/// rounded to a Single). An angle beyond a Single's range gives NaN, which `rotate` refuses.
float typedangle(double degrees);

/// The centroid of the selected atoms into `out` (sums in single precision, each divided by
/// `latom` in double); false and `out` unchanged when no atom is selected.
bool centroid(kelvaro::Vec3& out);

/// The Orient window's Best Plane: the drawing origin to the centroid of the selected atoms and
/// the reference vectors to the principal axes of their Cartesian scatter (largest spread
/// horizontal, plane normal out of the screen; a disc's normal or a rod's axis takes its place
/// when two spreads are equal). Then an `originCode` of 1 or more that names an atom moves the
/// origin onto it. Refused with a message when fewer than 3 atoms are selected (nothing changes)
/// or when the atoms define no plane (the origin has moved, the frame has not). True when the
/// reference vectors were set (or kept for three equal spreads) and the origin code applied.
bool bestplane(std::int64_t originCode);

/// The Orient by Vectors frame. `codes` are the origin and terminus of U and then of V; U becomes
/// horizontal and the plane of U and V lies in the screen (`parallel`) or contains the line of
/// sight. Refused with a message, `refv` unchanged, when two codes of a vector or the two vectors
/// are the same, a code names no atom or symmetry element, a vector has no length or the two are
/// parallel. True when `refv` was set.
bool vectorframe(bool parallel, const std::array<std::int64_t, 4>& codes);

/// The three angles of the angle calculator.
enum class AngleKind { Dihedral, Torsion, Vectors };

/// The angle in degrees (0 to 180) that the codes of the calculator's seven fields (in field
/// order: row 1 left, middle, right; row 2 far left, left, middle, right) give for `what`:
/// between the normals of the planes (1st, 2nd, 3rd) and (5th, 6th, 7th); the torsion of the
/// chain 4th, 5th, 6th, 7th about its middle bond; or between the vectors 1st->2nd and 5th->6th.
/// Refused with a message (nullopt) when a code it uses names no atom or symmetry element, or a
/// vector or plane normal has no length.
std::optional<double> anglebetween(AngleKind what, const std::array<std::int64_t, 7>& codes);

/// An angle as the calculator shows it: one decimal, "###.0" (45 -> "45.0", 0 -> ".0").
std::string angletext(double degrees);

}  // namespace Module1

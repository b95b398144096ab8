#pragma once
// One bond of the computed bond list drawn as a line, or as a cylinder cut where it enters the
// ellipsoids of its two atoms, with lines along it.

#include <cstdint>

#include "model/ui.h"
#include "render/surface.h"

namespace Module1 {

/// Text of the report row that heads the warnings of a drawing about bonds too thick to draw.
inline constexpr const char* msgBondTooThick =
    "Bond diameter is larger than atom diameter so bond can not be drawn for";

/// Draws bond `k` of `bonds` on g with its instruction's radius, number of lines and colour.
/// A cylinder wider than an atom is not drawn: it is reported in `list` (the first of a drawing
/// empties the list and writes the heading row, and sets `bonderrorflag`); without a list nothing
/// is written. A bond seen end-on, or one whose clipping has no solution, is left out silently.
void drawbond(std::int64_t k, kelvaro::Surface& g, kelvaro::ReportList* list);

}  // namespace Module1

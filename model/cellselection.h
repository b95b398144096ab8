#pragma once
// One unit cell of atom positions: every image (symmetry element and cell translation) of the
// parameter list's atoms within half a cell of a centre, chosen or removed; on request an atom
// "Origin" at the cell's corner with bond instructions that draw the cell's twelve edges.

#include <optional>
#include <string_view>

#include "model/module1.h"

namespace Module1 {

/// The centre typed as three numbers separated by a comma, a tab or a blank (runs of blanks count
/// as one). A comma is looked for first, so "0.5 0.5,0.5" has no second separator after its
/// comma. nullopt when the text starts with a separator or has fewer than two.
std::optional<kelvaro::Vec3> cellCentre(std::string_view text);

enum class CellOutcome {
  Done,
  NoAtomRoom,  // the parameter list is full: no place for the cell's centre atom
  NoBondRoom,  // fewer than three bond instructions free for the cell edges
};

inline constexpr const char* msgCellNoAtomRoom =
    "Maximum number of atoms (400) exceeded: the unit cell needs one more atom for its centre.";
inline constexpr const char* msgCellNoBondRoom =
    "Maximum number of bond instructions (25) exceeded: the cell edges need three more.";

/// Chooses (or removes) the images of every atom of the parameter list whose fractional
/// coordinates each lie within 0.5 of `centre`, by the distance search from a centre atom held
/// for the search at the end of the parameter list. With `addOrigin` (choosing only) that atom
/// stays as "Origin" at the cell's corner, its eight corner images are chosen even where another
/// atom's image sits, and three bond instructions join corners one cell edge apart. Leaves the
/// command word "Choose Unit Cell" or "Remove Unit Cell" and the runs of the search in `ar`.
/// Refuses before changing anything when the parameter list or the bond instructions lack room.
CellOutcome unitCellCommand(const kelvaro::Vec3& centre, bool remove, bool addOrigin);

}  // namespace Module1

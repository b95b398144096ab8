#pragma once
// Reports written as rows of a list box: the selected atoms, the atoms with their styles, the
// bond instructions, and the inventory of every parameter of the structure.

#include "model/ui.h"

namespace Module1 {

/// "Selected atoms:" and the designator codes, eight to a row.
void selectedAtomList(kelvaro::ReportList& list);
/// "Atoms:", a heading and one row per atom: position, colour and style, comment.
void kindlist(kelvaro::ReportList& list);
/// "Bond instructions:" and two rows per instruction (row r, from 0, belongs to (r + 1) / 2).
void bondlist(kelvaro::ReportList& list);

/// The inventory (the main window's Inventory button): empties the main report list and lists
/// the cell, origin, reference vectors, symmetry elements, atoms, selected atoms, bond
/// instructions and scale factors.
void inventory();

}  // namespace Module1

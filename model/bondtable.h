#pragma once
// The bond instruction table `c`(1..25, 1..9) with `nc` rows in use, as the Bond List window and
// the bond instruction editor change it, and the editor's conversions between a row and its
// fields. Columns: origin-run first and last atom, target-run first and last atom, maximum and
// minimum distance (Å), bond radius (Å), number of lines, colour (index + 10 for solid).

#include <array>
#include <cstdint>
#include <string>

#include "model/module1.h"

namespace Module1 {

/// The texts the Bond List window answers a press without a usable row with.
inline constexpr const char* msgPickToDelete = "Click on line then click on delete.";
inline constexpr const char* msgPickToModify = "Click on line then click on modify.";

/// The instruction a row of the bond listing stands for: the header row is row 0 and rows
/// 2n - 1 and 2n belong to instruction n; nothing selected (-1) and the header give 0.
Int instructionOfRow(Int row);

/// Writes the default instruction (all atoms to all atoms, 0.9 to 2.0 Å, radius 0.04 Å, 5 lines,
/// colour 1) into the row after the last and answers its number; `nc` is raised only by storing
/// it. With the table full nothing is written, the user is told, and the answer is 0.
Int prepareNewInstruction();

/// Removes instruction n; the later ones move up one row. An n outside 1..nc (a row of a list
/// that no longer matches the table) changes nothing and answers false.
bool deleteInstruction(Int n);

/// The instruction Modify opens for the selected row: the only instruction whatever is selected,
/// else the row's instruction; 0 when that is not an instruction of the table.
Int instructionToModify(Int row);

/// How a bond instruction's colour column reads, for the drawing and the editor alike: a colour
/// index 1..9, and whether the bond is filled with it and outlined in black. The whole part's last
/// digit is the index and anything above 10 is solid; a colour no button offers (0, white 10 or
/// 20, negative) reads as colour 1, solid for 20 and above. So a bond looks the same before and
/// after the editor stores it unchanged.
struct BondLook {
  Int colour = 1;
  bool solid = false;
  bool operator==(const BondLook&) const = default;
};
BondLook decodeBondColour(float column9);

/// One instruction as the editor's fields show it.
struct BondFields {
  std::array<std::string, 8> text;  // fields 1..8 as text[0..7]
  Int colour = 1;                   // the colour button that is on, 1..9
  bool solid = false;               // the solid-colour box
};

/// Row n shown in the fields: atom numbers right-justified in eight characters, distances,
/// radius and lines in the plain short form; colour 1..9 or 11..19 as button and box. A colour
/// that no button offers (0, white 10 or 20, negative) shows button 1, with the box for 20.
BondFields showInstruction(Int n);

/// The row an instruction added in the editor goes to at its first store: the row after the last,
/// so that instructions made elsewhere while the editor was open (the unit cell's edges) are
/// never overwritten. 0 when the table is full.
Int rowForAddedInstruction();

/// Stores the fields into row n and raises `nc` to n. Atom numbers are read as whole numbers
/// (a designator code gives its atom number); a number of lines below 0 becomes 1, above 6
/// becomes 6. An n outside 1..25 stores nothing and answers false.
bool storeInstruction(Int n, const BondFields& fields);

/// The colour a stored instruction gets from a colour button 1..9 and the solid box.
float bondColour(Int button, bool solid);

}  // namespace Module1

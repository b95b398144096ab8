#pragma once
// The atom style code: one number per atom of the parameter list, (colour part) x 10 + style
// digit, where the colour part is a colour index 1..9 for an ellipsoid drawn in lines of that
// colour on white, or the index + 10 for one filled with the colour and outlined in black.
// The drawing, the key, the atom listing and the Atom Styles dialog all read and write codes
// through these routines.

#include <cstdint>
#include <string>

#include "model/module1.h"

namespace Module1 {

/// Style digits, the last digit of a code.
inline constexpr Int styleShaded = 1;
inline constexpr Int stylePrincipal = 2;
inline constexpr Int styleQuadrant = 3;
inline constexpr Int styleHollow = 4;

/// A code as the drawing reads it.
struct AtomStyle {
  Int style = stylePrincipal;  // 1..4
  Int colour = 1;              // colour table index 1..9
  bool solid = false;          // filled with the colour, black lines
  bool operator==(const AtomStyle&) const = default;
};

/// Reads a code, cut to an integer. Every value decodes to something drawable: a style digit
/// other than 1..4 (0 included) draws principal ellipses, a colour part outside 1..9 and 11..19
/// draws in black lines on white, and a negative code draws as both defaults.
AtomStyle decodeStyle(float code);

/// The code of a style: (colour + 10 when solid) x 10 + style digit. The Atom Styles dialog
/// passes colour 0 or style 0 when no button of a group is on.
float encodeStyle(Int colour, bool solid, Int style);

/// The 12-character name of a style digit in the atom listing; blanks for 0 and any digit
/// without a name.
const char* styleName(Int digit);

/// An atom number typed into a field: the number read leniently, cut toward zero; a value above
/// 100000 is a designator code and gives its atom number.
Int atomNumberField(const std::string& text);

/// The sentence of the dialogs that take atom numbers: how to name atoms, and how many there are.
std::string atomNumberHint();

/// Gives the atoms first..last the code: a run is cut at the last atom, a last atom below the
/// first means the first alone. A first atom of 0 or less changes nothing and answers false;
/// otherwise true, also when the first atom lies beyond the atom count and none changes.
bool styleAtoms(Int first, Int last, float code);

}  // namespace Module1

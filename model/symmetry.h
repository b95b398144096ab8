#pragma once
// Symmetry elements read from equivalent-position text ('-x+1/2, y+1/2, -z') or the matrix form
// of the structure file, and printed back ('.500-x,.500+y,-z').

#include <cstdint>
#include <string>
#include <string_view>

namespace Module1 {

/// Reads one text into element nsym + 1 and raises nsym by one. Returns false, changing nothing,
/// when 99 elements are held already (the caller tells the user once, msgTooManySym).
bool symmetry(const std::string& text);
/// Whether element n turns the cell onto itself: its rotation has determinant 1 or -1. A row
/// without x, y or z, or two rows alike, would flatten every image onto a plane.
bool regularElement(std::int64_t n);
/// Whether a text goes on past its three rows into a further element ('x,y,z; -x,-y,-z' or
/// 'x y z -x' on one line), which its third row would otherwise read letters from.
bool runsOnPastItsRows(const std::string& text);
/// Reads one line of equivalent positions, typed, pasted, imported or from a structure file, into
/// element nsym + 1 and raises nsym by one; returns false, changing nothing, when 99 elements are
/// held already. Minus signs and dashes pasted from papers read as "-", primes and typographic
/// quotes as quotes, blanks that do not break as blanks, and a leading keyword ('SYMM') is passed
/// over. `problem` is empty when the line is an element; otherwise it says why it is none, as a
/// phrase ("it holds "½" (U+00BD), which is no part of one, such as -x, y+1/2, -z"): a character
/// that belongs to no element, a row without x, y or z or two rows alike, or a line that runs on
/// past its three rows. Every reader of symmetry lines reads them through this.
bool readSymmetryLine(const std::string& line, std::string& problem);
/// A translation as a row of a symmetry line reads it ('2/3', '.6667', '-1/3'): reduced into
/// [0, 1), a value within 5e-4 of a multiple of 1/24 taken as that multiple.
float translationOf(std::string_view text);
/// The printed form of element n (1..100).
std::string matsym(std::int64_t n);

}  // namespace Module1

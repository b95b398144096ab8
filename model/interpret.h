#pragma once
// The Parameters window's text as the model reads and writes it: Interpret in both directions,
// New, and Move H to end. The window copies its controls into ParamFields, calls one of these and
// copies the fields back; nothing here knows the windowing toolkit.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Module1 {

/// The Parameters window's fields and lists. Multi-line texts join their lines with CR.
struct ParamFields {
  std::string title;                // TextField1
  std::string sgroup;               // TextField2
  std::array<std::string, 6> cell;  // TextField3..8: a, b, c, alpha, beta, gamma
  std::string symmetry;             // TextField9: equivalent positions, one per line
  std::string centering;            // TextField11
  std::string atoms;                // TextField10: one atom per line
  std::vector<std::string> list1;   // ListBox1: interpreted symmetry matrices
  std::vector<std::string> list2;   // ListBox2: interpreted atoms
};

/// A number read from a field as a Single; beyond the Single range it saturates.
float single(double value);
/// A structure value typed in the Parameters window, as a Single: past the Single range it
/// saturates, so the checks that follow refuse it by name.
float typedValue(std::string_view text);
/// A formatted number with any decimal comma made a point.
std::string points(std::string text);

/// The six rows ListBox1 holds before any symmetry element is shown.
std::vector<std::string> symmetryHelpRows();

/// The lines of a multi-line text: every line end (CR LF, LF, CR) ends a line, and a last line
/// without a line end counts too. The lines are returned as written (not trimmed).
std::vector<std::string> textLines(std::string_view text);

/// A line of a multi-line text as the readers take it: its number in the text (from 1, counting
/// every line) and its text with the blanks tidied (removespace).
struct TextLine {
  std::size_t number = 0;
  std::string text;
};
/// The lines of a text that hold anything: a line that is empty or holds only blanks and tabs is
/// passed over (pasted text often has them between groups of lines), every other line is taken.
std::vector<TextLine> filledLines(std::string_view text);

/// ListBox1's row of symmetry element n.
std::string symmetryRow(std::int64_t n);

/// Interpret: with `translate` not 0 the model is written into the fields, otherwise the fields
/// are read into the model, and the anisotropic rows of an imported file (`thermal`) are then
/// read into the atoms they name. Either way `translate` ends 0 and the ellipsoids are recomputed.
/// A line that is empty or holds only blanks and tabs is passed over; every other line is read.
/// Reading stops at a capacity (400 atoms, 99 symmetry elements) with the model's message. Every
/// atom keeps the thermal values and style of its name, wherever its line now stands. A field
/// with an impossible number (a value that is no number, a cell that cannot be, a value beyond
/// single precision), a centering that does not give three translations, an atom line that
/// cannot be read (atomLineProblem) or a symmetry line that makes no element is named in one
/// message, and the model, its ellipsoids included, and the fields stay as they were: false is
/// returned. When most of the values of the atom-site rows whose ADP type says U are above 1 Å²,
/// those rows come from a B column and are read as B, which the reading says once.
bool interpret(ParamFields& f);

/// New: no atom, symmetry element, selected atom or bond instruction, no style or thermal value
/// left in any atom slot; every field empty, the help rows back in ListBox1, and no imported
/// thermal rows.
void newStructure(ParamFields& f);

/// Move H to end: the atom lines that begin with H come last (blank lines are dropped), each
/// keeping its thermal values
/// and style, selected atoms keeping their atoms; then the fields are interpreted. A refused
/// reading leaves the model, the selection included, as it was.
void moveHToEnd(ParamFields& f);

}  // namespace Module1

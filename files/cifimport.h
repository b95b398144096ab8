#pragma once
// Import of a crystal structure from a CIF (crystallographic information file) into the
// Parameters window's fields. The file is parsed whole by a CIF 1.1 parser before anything
// changes; every data block that holds a cell or atom sites is a structure.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/interpret.h"

namespace Module1 {

/// One structure of a CIF, as the Parameters window's fields take it.
struct CifStructure {
  std::string block;                   // the data block's name
  std::string title;                   // _chemical_formula_sum
  std::string sgroup;                  // Hermann-Mauguin symbol
  std::vector<std::string> operators;  // equivalent positions as written
  std::array<std::string, 6> cell;     // a, b, c, alpha, beta, gamma; empty when missing
  std::vector<std::string> atoms;      // label, type, x, y, z, U_iso, ADP type, occupancy, calc
  std::vector<std::string> thermal;    // label, six U_ij, B_ij or beta_ij, type code 8, 4 or 0
  std::string aniso;                   // the coefficient order of the thermal rows, or empty
  std::vector<std::string> notes;      // what the import leaves out or assumes, for the user
};

/// What a CIF holds: its structures, or why it cannot be read.
struct CifContents {
  std::vector<CifStructure> structures;
  std::string error;  // empty when the file was read; otherwise the message for the user
};

/// Parses the bytes of a CIF (UTF-8 with or without a byte-order mark, or Latin-1; LF, CRLF or
/// CR line ends). A syntax error gives its line number and reason. A block is a structure when it
/// gives its whole cell and atom sites with labels and coordinates (fractional, or Cartesian
/// ones turned into fractional by the cell); when no block does, the error says what the first
/// block with a cell or atom sites lacks. Dotted data names (_cell.length_a) read as their
/// underscore twins. A value of the cell or the atom sites that should be a number and is not
/// (a number with its standard uncertainty is one) refuses its block. Dummy sites, sites with
/// unknown coordinates or a repeated label, sites beyond the 400 the program holds, anisotropic
/// rows that name no kept site or lack a diagonal term are left out, missing anisotropic cross
/// terms read as 0, and a structure without operators takes those of its space-group symbol, or
/// x, y, z: each said in `notes`.
CifContents readCif(std::string_view bytes);

/// The Import CIF file button: asks for a file, reads it, asks which of several structures to
/// take, and fills the fields and interprets them. A file that cannot be used is refused with one
/// message, changing nothing. Returns true when a structure was imported; `notes` is then what
/// the import left out or assumed, as one message for the caller to show once the fields show
/// the new structure (empty when there is nothing to say).
bool importCif(ParamFields& f, std::string& notes);
/// The same for a file already chosen.
bool importCifFile(const std::string& path, ParamFields& f, std::string& notes);
/// The same, showing the notes itself at the end.
bool importCifFile(const std::string& path, ParamFields& f);

}  // namespace Module1

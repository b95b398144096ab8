#pragma once
// Atom lines: the comma form 'C1, 0.1, 0.2, 0.3, comment' and the blank-separated row of a CIF
// atom-site loop, read into the next atom of the parameter list.

#include <cstdint>
#include <string>

namespace Module1 {

/// Reads one line into atom natom + 1 and returns its display row; " " when the line holds no
/// separator (no atom added). When 400 atoms are held already it adds nothing, returns " " and
/// sets *refused (when given) to true; the caller tells the user once (msgTooManyAtoms).
std::string positional(const std::string& line, bool* refused = nullptr);
/// The display row of atom n: its number, its name right-justified in six columns (a longer name
/// keeps its last six characters), x, y, z, the isotropic value or "   aniso", and the comment.
std::string atomRow(std::int64_t n);

}  // namespace Module1

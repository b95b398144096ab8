#pragma once
// Atom lines: the comma form 'C1, 0.1, 0.2, 0.3, comment' and the blank-separated row of a CIF
// atom-site loop ('C1 C 0.1 0.2 0.3 0.02'), read into the next atom of the parameter list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Module1 {

/// Reads one line into atom natom + 1 and returns its display row; " " when the line holds no
/// separator (no atom added). A CIF row's isotropic value is a U, or a B where its ADP type says
/// Biso or Bani, held as type 6 holds it (isotropicHeld); without an ADP type it is taken as the
/// atom holds it, a B above 0.2. With `uTypedAsB` a row whose ADP type says U is read as a B too:
/// rows pasted from a B column keep the ADP type the site was refined with. When 400 atoms are
/// held already it adds nothing, returns " " and sets *refused (when given) to true; the caller
/// tells the user once (msgTooManyAtoms).
std::string positional(const std::string& line, bool* refused = nullptr, bool uTypedAsB = false);
/// The isotropic value of a CIF atom-site row whose ADP type says U (Uiso, Uani, Uovl, Umpe), as
/// written; nothing for any other line, or where the row gives no number for it.
std::optional<double> uTypedValue(const std::string& line);
/// The display row of atom n: its number, its name right-justified in six columns (a longer name
/// keeps its last six characters), x, y, z, the isotropic value or "   aniso", and the comment.
std::string atomRow(std::int64_t n);

/// Why a line cannot be read as an atom, as a phrase ("its y coordinate, abc, is not a number",
/// "it gives no z coordinate"); empty when it can, or when it holds no separator and so no atom.
/// x, y and z must be numbers (a standard uncertainty in brackets, or a fraction such as 1/4,
/// allowed; not the ? or . of a CIF row, which leave the atom no place), and so must a CIF row's
/// isotropic U where it gives one. A row separated by blanks whose second field is written as a
/// number reads as name, x, y, z and may hold nothing more: with more it would be a CIF row whose
/// type symbol is a number. A row separated by blanks that holds a number with a decimal comma
/// (0,3) is named so: its commas would split it into values never typed.
std::string atomLineProblem(const std::string& line);
/// An atom-site row's ADP type (Uiso, Uani, Biso, Bani, ...) made to say what its value is, a B
/// where `isB`, otherwise a U: a row whose ADP type says U reads its value as a U, and one whose
/// ADP type says B as a B. Any other text is returned as it is.
std::string adpTypeSaying(std::string_view adpType, bool isB);
/// The two forms an atom line takes, for a message that refuses one.
extern const char* const atomLineForms;

}  // namespace Module1

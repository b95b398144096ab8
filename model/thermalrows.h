#pragma once
// The Thermal Parameters window's text: one row per atom, a name, six coefficients and the
// thermal type code; and the root-mean-square radii listed beside it.

#include <cstdint>
#include <string>
#include <vector>

namespace Module1 {

/// The type code of rows that give none, as the Thermal Parameters window offers it.
inline constexpr const char* defaultThermalType = "9";
/// The two coefficient orders; any text but the second is read as the first.
inline constexpr const char* firstThermalOrder = "11 22 33 12 13 23 ";
inline constexpr const char* secondThermalOrder = "11 22 33 23 13 12 ";

/// Whether `order` is read as the first coefficient order.
bool isFirstOrder(const std::string& order);

/// Atom n's row: the name right-justified in six columns (a longer name whole), then ", " and
/// each coefficient with five decimals, then ", " and the type code, then CR.
std::string thermalRow(std::int64_t n);
/// The rows of every atom.
std::string thermalText();
/// Atom n's radii row: the name in six columns (a longer name keeps its last six characters)
/// and the three root-mean-square radii.
std::string rmsRow(std::int64_t n);
std::vector<std::string> rmsRows();

/// Reads thermal rows into the atoms they name (ignoring letter case) and recomputes the
/// ellipsoids. The rows of a name go to the atoms of that name in their order; a row beyond them
/// goes to the last of them. `firstOrder` chooses the coefficient order "11 22 33 12 13 23 " (else
/// "11 22 33 23 13 12 "), set before any row is read. A row with commas is split at its commas,
/// any other at blanks and tabs; a seventh coefficient is the type code, a row without one takes
/// `defaultType`. Lines that are empty or hold only blanks
/// are passed over; reading stops after as many rows as there are atoms. A row whose name
/// matches no atom stops the reading with a message, rows before it kept, and returns false.
/// A row without its six coefficients, with a value that is not a number (kelvaro::isNumber), or
/// with a type (its own, or the default one it takes) that is no type code (isThermalType),
/// changes nothing: it is named in a message and false returned.
/// When `text` is `unchanged` (the rows as thermalText wrote them) no value is read again, so
/// nothing is rounded to the five decimals shown.
/// A row holding a value beyond single precision changes nothing: it is named in a message and
/// false returned.
bool readThermalRows(const std::string& text, const std::string& defaultType, bool firstOrder,
                     const std::string& unchanged = {});

/// The anisotropic rows of an imported file, given again to the atoms they name after a reading
/// of the atom lines: the rows of a name go to the atoms of that name in order, a row that names no
/// atom is passed over, and atoms without a row keep their values. Recomputes the ellipsoids.
void applyImportedRows(const std::string& text, bool firstOrder);

/// Rows edited in place of the imported rows become the imported rows, unless one holds a value
/// beyond single precision: then it is named in a message, nothing changes and false is returned.
bool keepImportedRows(const std::string& text);

/// Why rows cannot be read (a row without its six coefficients, a value that is not a number or
/// is beyond single precision, named with its row), or empty. `firstOrder` names the
/// coefficients.
std::string thermalRowsProblem(const std::string& text, bool firstOrder);

}  // namespace Module1

/*
 * Fills the program's report list with a text inventory of the current model: cell, projection
 * origin, reference vectors, symmetry matrices, atoms, selected atoms, bond instructions and scale
 * factors. inventory clears the list and writes these sections in that order, calling kindlist,
 * selectedAtomList and bondlist for their parts. All of them read shared counts and arrays rather
 * than taking the model as an argument.
 */
#include "files/reports.h"

#include <cstdint>
#include <string>

#include "model/atomstyle.h"
#include "model/module1.h"
#include "model/text.h"
#include "model/textutil.h"

namespace Module1 {

namespace {

using kelvaro::format;
using kelvaro::plain;
using kelvaro::toInt;

// Positive, negative and zero sections; the escaped blank stands where a minus sign would, so
// coordinates of either sign line up in columns.
const char* const coordMask = "\\ 0.00000;-0.00000;\\ 0.00000";

}  // namespace

void selectedAtomList(kelvaro::ReportList& list) {
  list.AddRow("Selected atoms:");
  std::string row;
  // Each id is right-aligned in 8 characters, eight per row. With latom = 10, ids 1–8 fill the
  // first row and 9 and 10 the second. With latom = 0, only the heading is written.
  for (std::int64_t i = 1; i <= latom; ++i) {
    row += aright(format(double(atomsid(i)), "########"), 8);
    if (i < latom) row += ", ";
    if (i % 8 == 0 || i == latom) {
      list.AddRow(row);
      row.clear();
    }
  }
}

void kindlist(kelvaro::ReportList& list) {
  list.AddRow("Atoms:");
  list.AddRow("     name      x        y        z     color    type         comments");
  for (std::int64_t i = 1; i <= natom; ++i) {
    std::string row = aright(std::to_string(i), 3) + ") " + aright(chem(i), 6);
    for (std::int64_t j = 1; j <= 3; ++j) {
      row += ' ';
      row += format(pp(j, i), coordMask);
    }
    // kind packs two digits: 23 gives colour 2 and style name 3.
    const std::int64_t code = toInt(kind(i));
    row += " color ";
    row += format(double(code / 10), "##");  // NOLINT(bugprone-integer-division): the colour digit
    row += ' ';
    row += styleName(code % 10);
    row += ' ';
    row += other(i);
    list.AddRow(row);
  }
}

void bondlist(kelvaro::ReportList& list) {
  list.AddRow("Bond instructions:");
  for (std::int64_t n = 1; n <= nc; ++n) {
    // Each bond instruction takes two rows: the atom ranges and distance window, then the bond's
    // radius, line count and colour.
    list.AddRow(format(double(n), "##") + ") From atoms " + format(c(n, cOriginFirst), "##") +
                " to " + format(c(n, cOriginLast), "##") + " thru " +
                format(c(n, cTargetFirst), "##") + " to " + format(c(n, cTargetLast), "##") +
                " within " + format(c(n, cMinDistance), "##.0") + " thru " +
                format(c(n, cMaxDistance), "##.0") + angstrom + ",");
    list.AddRow("   connected with " + format(c(n, cRadius), "#.00") + angstrom +
                " radius bond of " + format(c(n, cLines), "#") + " lines of color " +
                format(c(n, cColour), "#") + ".");
  }
}

void inventory() {
  kelvaro::ReportList* found = kelvaro::ui().reportList();
  // Without a report list, nothing is cleared or written.
  if (!found) return;
  kelvaro::ReportList& list = *found;
  // Cleared first, so a repeated call rebuilds the report instead of appending to it.
  list.RemoveAllRows();
  list.AddRow("Cell parameters:");
  // Only entries 1–3 and 7–9 of a are printed as the cell.
  list.AddRow(plain(a(1)) + ", " + plain(a(2)) + ", " + plain(a(3)) + ", " + plain(a(7)) + ", " +
              plain(a(8)) + ", " + plain(a(9)));
  // The sign of the origin stands after the leading blanks: ' 0.50000', ' -0.25000'.
  list.AddRow("Origin for projection axis in crystal coordinates: " +
              format(orgn(1), " 0.00000; -0.00000") + ", " +
              format(orgn(2), "  0.00000;  -0.00000") + ", " +
              format(orgn(3), "  0.00000;  -0.00000"));
  list.AddRow("Orthonormal reference vectors based on crystal axes:");
  list.AddRow(" x vector,    y vector,    z vector");
  const char* const vectorMask = "\\ 0.00000000;-0.00000000;\\ 0.00000000";
  // Row i holds component i of each vector, so each column is one vector.
  for (std::int64_t i = 1; i <= 3; ++i)
    list.AddRow(format(refv(i, 1), vectorMask) + ", " + format(refv(i, 2), vectorMask) + ", " +
                format(refv(i, 3), vectorMask));
  list.AddRow("Symmetry matrices for space group " + sgroup);
  list.AddRow("      T1  R11 R12 R13     T2  R21 R22 R23     T3  R31 R32 R33");
  for (std::int64_t n = 1; n <= nsym; ++n) {
    std::string row = aright(std::to_string(n), 2) + ") ";
    for (std::int64_t i = 1; i <= 3; ++i) {
      // For each axis i, the translation comes first, then that row's rotation coefficients,
      // matching the T1 R11 R12 R13 heading.
      row += format(ts(i, n), ".0000") + " ";
      row += format(fs(1, i, n), "\\ 0;-0;\\ 0") + "x ";
      row += format(fs(2, i, n), "\\ 0;-0;\\ 0") + "y ";
      row += format(fs(3, i, n), "\\ 0;-0;\\ 0") + "z   ";
    }
    list.AddRow(row);
  }
  kindlist(list);
  selectedAtomList(list);
  bondlist(list);
  list.AddRow("Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)");
  // The values follow the heading's order: scal2, scal0, scal4, pf, scal3, stereorotation.
  list.AddRow(format(scal2, "#.000") + ", " + format(scal0, "#.000") + ", " +
              format(scal4, "#.000") + ", " + format(pf, "#.0") + ", " + format(scal3, "#.0") +
              ", " + plain(stereorotation));
}

}  // namespace Module1

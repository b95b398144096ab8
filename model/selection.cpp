#include "model/selection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/designator.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/ui.h"

namespace Module1 {

namespace {

/// Whether listed row i lies within 0.001 of p on every fractional coordinate, judged in single
/// precision like the coordinates themselves.
bool matches(std::int64_t i, const kelvaro::Vec3& p) {
  for (std::int64_t j = 1; j <= 3; ++j)
    if (!(std::fabs(p(j) - atoms(j, i)) <= 0.001f)) return false;
  return true;
}

/// Whether atom n is a unit cell's corner marker, the atom named "Origin" that the unit-cell
/// command adds.
bool cellMarker(std::int64_t n) {
  return n >= 1 && n <= std::min(natom, maxAtoms) && kelvaro::sameText(chem(n), "Origin");
}

/// Whether listed row i and atom n are both markers or both not: a marker and an atom at one
/// position are both drawn, so neither keeps the other out of the list or takes its row with it.
bool sameKind(std::int64_t i, std::int64_t n) {
  return cellMarker(atomlist(atomsid(i))) == cellMarker(n);
}

/// Appends a row while the list has room; false when it had none.
bool append(std::int64_t code, const kelvaro::Vec3& p) {
  if (latom >= maxSelected) return false;
  ++latom;
  atomsid(latom) = code;
  for (std::int64_t j = 1; j <= 3; ++j) atoms(j, latom) = p(j);
  return true;
}

const char* const fractionMask = "\\ 0.0000;-0.0000;\\ 0.0000";

/// The report row giving the signed distance of p (code `code`) from the drawing plane.
std::string planeRow(std::int64_t code, const kelvaro::Vec3& p) {
  // The plane's normal from the view as it stands: the product of the metric and the frame that
  // a drawing works out is stale when the view was turned (Best Plane, Rotate) and nothing has
  // been drawn since.
  float s = 0;
  for (std::int64_t i = 1; i <= 3; ++i) {
    float normal = 0;
    for (std::int64_t k = 1; k <= 3; ++k) normal += aa(i, k) * refv(k, 3);
    s += (orgn(i) - p(i)) * normal;
  }
  using kelvaro::format;
  return aright(chem(atomlist(code)), 6) + " (" + aright(format(double(code), "########"), 8) +
         ") " + format(p(1), fractionMask) + ", " + format(p(2), fractionMask) + ", " +
         format(p(3), fractionMask) + " is " + format(s, fractionMask) + " " + angstrom +
         " from drawing plane";
}

}  // namespace

bool store(std::int64_t code, const kelvaro::Vec3& p) {
  if (code == 0) return true;
  if (code >= 1) {
    for (std::int64_t i = 1; i <= latom; ++i)
      if (matches(i, p) && sameKind(i, atomlist(code))) return true;
    return append(code, p);
  }
  // Rows of two atoms share a position only where a marker was stored beside an atom (the unit
  // cell's Origin corners); there the row of the atom being removed goes, not the first one, and
  // never the row of the other kind.
  const std::int64_t atom = atomlist(code == std::numeric_limits<std::int64_t>::min() ? 0 : -code);
  std::int64_t row = 0;
  for (std::int64_t i = 1; i <= latom; ++i) {
    if (!matches(i, p) || !sameKind(i, atom)) continue;
    if (row == 0) row = i;
    if (atomlist(atomsid(i)) == atom) {
      row = i;
      break;
    }
  }
  if (row == 0) return true;
  for (std::int64_t k = row; k < latom; ++k) {
    atomsid(k) = atomsid(k + 1);
    for (std::int64_t j = 1; j <= 3; ++j) atoms(j, k) = atoms(j, k + 1);
  }
  --latom;
  return true;
}

void storeBeside(std::int64_t code, const kelvaro::Vec3& p) {
  if (code < 1) return;
  for (std::int64_t i = 1; i <= latom; ++i)
    if (atomlist(atomsid(i)) == atomlist(code) && matches(i, p)) return;
  append(code, p);
}

void runstore() {
  const bool plane = kelvaro::sameText(quest, "Plane");
  const bool remove = kelvaro::sameText(quest, "Remove");
  kelvaro::ReportList* list = kelvaro::ui().reportList();
  forEachRunCode(ar(1), ar(2), [&](std::int64_t code) {
    kelvaro::Vec3 p;
    atomcoord(code, p);
    if (plane) {
      if (list) list->AddRow(planeRow(code, p));
    } else {
      store(remove ? -code : code, p);
    }
  });
  if (latom == maxSelected) kelvaro::ui().message(msgListFull);
}

}  // namespace Module1

#include "model/cellselection.h"

#include <cmath>
#include <string>

#include "model/designator.h"
#include "model/runfields.h"
#include "model/search.h"
#include "model/selection.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/ui.h"

namespace Module1 {

namespace {

/// Gives atom n the coordinates that symmetry element 1 turns into `target`: a plain atom number
/// names the atom's image under element 1, so the cell and its corners lie where they were asked
/// for whatever element 1 is. An element without an inverse leaves `target` as it is.
void placeUnderFirstElement(std::int64_t n, const double (&target)[3]) {
  double m[3][3], v[3];
  for (int i = 0; i < 3; ++i) {
    v[i] = target[i] - double(ts(i + 1, 1));
    for (int j = 0; j < 3; ++j) m[i][j] = fs(j + 1, i + 1, 1);
  }
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (!(std::fabs(det) > 1e-6) || !std::isfinite(det)) {
    for (int i = 0; i < 3; ++i) pp(i + 1, n) = static_cast<float>(target[i]);
    return;
  }
  // Cramer's rule, column by column.
  for (int k = 0; k < 3; ++k) {
    double mk[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) mk[i][j] = j == k ? v[i] : m[i][j];
    const double dk = mk[0][0] * (mk[1][1] * mk[2][2] - mk[1][2] * mk[2][1]) -
                      mk[0][1] * (mk[1][0] * mk[2][2] - mk[1][2] * mk[2][0]) +
                      mk[0][2] * (mk[1][0] * mk[2][1] - mk[1][1] * mk[2][0]);
    pp(k + 1, n) = static_cast<float>(dk / det);
  }
}

constexpr float markerRadius = 0.01f;  // Å

/// Turns the centre atom n into "Origin": a small black hollow marker at the cell's corner.
void makeOrigin(std::int64_t n, const kelvaro::Vec3& centre) {
  const double corner[3] = {double(centre(1)) - 0.5, double(centre(2)) - 0.5,
                            double(centre(3)) - 0.5};
  placeUnderFirstElement(n, corner);
  chem(n) = "Origin";
  // A comment left in the slot by an atom deleted earlier does not belong to the marker.
  other(n).clear();
  // A sphere of 0.01 Å by its thermal values too, so that it stays one when the ellipsoids are
  // worked out again and when the structure is loaded back.
  for (std::int64_t k = 1; k <= 7; ++k) tp(k, n) = 0;
  tp(1, n) = markerRadius;
  tp(tpType, n) = 7;
  for (std::int64_t k = 1; k <= 3; ++k) {
    ev(k, n) = markerRadius;
    for (std::int64_t l = 1; l <= 3; ++l) pa(k, l, n) = refv(k, l);
  }
  kind(n) = 14;
}

/// The eight corners of the cell: atom n at translations 5 and 6 along each axis. They are
/// stored beside any other atom that sits on a corner, so every edge has both its ends.
void chooseCorners(std::int64_t n) {
  ar(1) = designatorCode(n);
  ar(2) = designatorCode(n, 1, 1, 1, 1);
  forEachRunCode(ar(1), ar(2), [](std::int64_t code) {
    kelvaro::Vec3 p;
    atomcoord(code, p);
    storeBeside(code, p);
  });
  if (latom == maxSelected) kelvaro::ui().message("Maximum number of atoms in list exceeded.");
}

/// Bond instructions from atom n to itself, one cell edge (within 0.1 Å) apart, for a, b and c:
/// thin blue lines.
void addEdgeInstructions(std::int64_t n) {
  for (std::int64_t l = 1; l <= 3; ++l) {
    ++nc;
    for (std::int64_t k = 1; k <= 4; ++k) c(nc, k) = static_cast<float>(n);
    c(nc, cMaxDistance) = static_cast<float>(double(a(l)) + 0.1);
    c(nc, cMinDistance) = static_cast<float>(double(a(l)) - 0.1);
    c(nc, cRadius) = 0.01f;
    c(nc, cLines) = 0;
    c(nc, cColour) = 4;
  }
}

}  // namespace

std::optional<kelvaro::Vec3> cellCentre(std::string_view text) {
  const std::string s = removespace(text);
  const std::string_view separators = ",\t ";
  const std::int64_t g = cpos(s, separators, 0);
  if (g <= 0) return std::nullopt;
  const std::int64_t f = cpos(s, separators, g + 1);
  if (f < 0) return std::nullopt;
  const std::string_view t = s;
  kelvaro::Vec3 centre;
  centre(1) = readSingle(t.substr(0, static_cast<std::size_t>(g)));
  centre(2) =
      readSingle(t.substr(static_cast<std::size_t>(g + 1), static_cast<std::size_t>(f - g - 1)));
  centre(3) = readSingle(t.substr(static_cast<std::size_t>(f + 1)));
  return centre;
}

CellOutcome unitCellCommand(const kelvaro::Vec3& centre, bool remove, bool addOrigin) {
  addOrigin = addOrigin && !remove;
  if (natom >= maxAtoms) return CellOutcome::NoAtomRoom;
  if (addOrigin && nc + 3 > maxBondInstr) return CellOutcome::NoBondRoom;

  quest = remove ? "Remove Unit Cell" : "Choose Unit Cell";
  const std::int64_t n = ++natom;
  const double at[3] = {centre(1), centre(2), centre(3)};
  placeUnderFirstElement(n, at);
  ar(1) = designatorCode(n);
  ar(2) = ar(1);
  ar(3) = 1;
  ar(4) = n - 1;
  search();

  if (!addOrigin) {
    --natom;
    if (searchLeftPositionsOut()) kelvaro::ui().message(msgListFull);
    return CellOutcome::Done;
  }
  makeOrigin(n, centre);
  chooseCorners(n);
  addEdgeInstructions(n);
  return CellOutcome::Done;
}

}  // namespace Module1

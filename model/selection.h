#pragma once
// The selected atoms: the positions the plot draws, each under the designator code that first
// reached it. No two listed positions lie within 0.001 of each other on every fractional axis.

#include <cstdint>

#include "model/module1.h"

namespace Module1 {

/// Said when a command had to leave positions out because the list was full.
inline constexpr const char* msgListFull = "Maximum number of atoms in list exceeded.";

/// code >= 1 adds (code, p) unless a listed position matches p or the list is full; code <= -1
/// removes one listed row that matches p: a row of the code's own atom where another atom's row
/// was stored beside it, else the first; code 0 does nothing. A unit cell's corner marker and an
/// atom at one position are kept apart: neither blocks nor removes the other. False only when p
/// is new and the full list had to leave it out.
bool store(std::int64_t code, const kelvaro::Vec3& p);

/// Adds (code, p), code >= 1, unless a listed row of the same atom lies at p or the list is
/// full; another atom's row at p does not count, so a marker can share a position with an atom.
void storeBeside(std::int64_t code, const kelvaro::Vec3& p);

/// Expands the origin-run ar(1)..ar(2) (c digit, b digit, a digit, element, atom; outer to inner)
/// and by the command word stores each position, removes it ("Remove"), or writes its distance
/// from the drawing plane as a report row ("Plane"). Codes that name no atom or element of the
/// structure are passed over. Says once when the list ends full.
void runstore();

/// Calls `visit(code)` for each designator code of the run first..last in expansion order (atom
/// fastest, then element, a digit, b digit, c digit), passing over codes that name no atom of the
/// parameter list or no symmetry element.
template <typename Visit>
void forEachRunCode(std::int64_t first, std::int64_t last, Visit&& visit);

}  // namespace Module1

#include <algorithm>

#include "model/designator.h"

template <typename Visit>
void Module1::forEachRunCode(std::int64_t first, std::int64_t last, Visit&& visit) {
  const std::int64_t atom1 = std::max<std::int64_t>(atomlist(first), 1);
  const std::int64_t atom2 = std::min<std::int64_t>(atomlist(last), natom);
  const std::int64_t sym1 = std::max<std::int64_t>(symlist(first), 1);
  const std::int64_t sym2 = std::min<std::int64_t>(symlist(last), std::min(nsym, maxUsableSym));
  for (std::int64_t cz = tz(first); cz <= tz(last); ++cz)
    for (std::int64_t cy = ty(first); cy <= ty(last); ++cy)
      for (std::int64_t cx = tx(first); cx <= tx(last); ++cx)
        for (std::int64_t n = sym1; n <= sym2; ++n)
          for (std::int64_t atom = atom1; atom <= atom2; ++atom)
            visit(designatorCode(atom, n, cx - 5, cy - 5, cz - 5));
}

#pragma once
// Atom designator codes: atom x 100000 + a digit x 10000 + b digit x 1000 + c digit x 100 +
// symmetry element (two digits); translation digits are the cell translation plus 5. A code of
// 100000 or less is a plain atom number (digits 555, element 1).

#include <cstdint>

#include "model/module1.h"

namespace Module1 {

/// The code of atom `atom` under symmetry element `element`, moved by whole cells `ta`, `tb`, `tc`
/// along a, b and c (0 = not moved; each translation is stored plus 5).
constexpr std::int64_t designatorCode(std::int64_t atom, std::int64_t element = 1,
                                      std::int64_t ta = 0, std::int64_t tb = 0,
                                      std::int64_t tc = 0) {
  return atom * 100000 + (5 + ta) * 10000 + (5 + tb) * 1000 + (5 + tc) * 100 + element;
}

std::int64_t atomlist(std::int64_t code);
std::int64_t symlist(std::int64_t code);
std::int64_t tx(std::int64_t code);
std::int64_t ty(std::int64_t code);
std::int64_t tz(std::int64_t code);
/// Fractional position named by the code: symmetry element applied first, then the translation.
/// An invalid code (see validCode) leaves xyz unchanged.
void atomcoord(std::int64_t code, kelvaro::Vec3& xyz);
/// The code with all five components written out: a plain atom number n becomes n x 100000 +
/// 55501, and one at or below 0, which names no atom, becomes 55501, below every atom's code.
std::int64_t fullCode(std::int64_t code);
/// Whether the code names an existing atom (1..natom) under an existing element (1..nsym).
bool validCode(std::int64_t code);

}  // namespace Module1

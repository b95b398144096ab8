/*
 * Splits an atom designator code into its atom number, symmetry element and translation digits,
 * and checks it against the current atom and element counts. For a valid code, it builds a
 * fractional position by applying the element's matrix and translation to the atom's coordinates,
 * then adding the cell shift.
 */
#include "model/designator.h"

#include <algorithm>

namespace Module1 {

namespace {
// Codes up to this value are plain atom numbers (translation 555, element 01).
constexpr std::int64_t plainLimit = 100000;
}  // namespace

// Example: 1255603 gives atom 12, element 3 and digits 5, 5, 6, while the plain code 12 gives atom
// 12, element 1 and digits 5, 5, 5.
std::int64_t atomlist(std::int64_t code) { return code <= plainLimit ? code : code / 100000; }
std::int64_t symlist(std::int64_t code) { return code <= plainLimit ? 1 : code % 100; }
std::int64_t tx(std::int64_t code) { return code <= plainLimit ? 5 : (code / 10000) % 10; }
std::int64_t ty(std::int64_t code) { return code <= plainLimit ? 5 : (code / 1000) % 10; }
std::int64_t tz(std::int64_t code) { return code <= plainLimit ? 5 : (code / 100) % 10; }

std::int64_t fullCode(std::int64_t code) {
  return code > plainLimit ? code : designatorCode(std::max<std::int64_t>(code, 0));
}

bool validCode(std::int64_t code) {
  const std::int64_t n = atomlist(code), s = symlist(code);
  return n >= 1 && n <= std::min(natom, maxAtoms) && s >= 1 && s <= std::min(nsym, maxSym);
}

void atomcoord(std::int64_t code, kelvaro::Vec3& xyz) {
  if (!validCode(code)) return;  // no such atom or element: nothing to read
  const std::int64_t n = atomlist(code), s = symlist(code);
  for (int i = 1; i <= 3; ++i) {
    xyz(i) = ts(i, s);
    for (int j = 1; j <= 3; ++j) xyz(i) = xyz(i) + pp(j, n) * fs(j, i, s);
  }
  const std::int64_t shift[3] = {tx(code), ty(code), tz(code)};
  // Taking 5 from each digit undoes the stored offset, so digit 6 moves the position one whole
  // cell along that axis. The sum is formed in double before rounding to float.
  for (int i = 1; i <= 3; ++i)
    xyz(i) =
        static_cast<float>(static_cast<double>(xyz(i)) + static_cast<double>(shift[i - 1]) - 5);
}

}  // namespace Module1

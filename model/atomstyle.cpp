/*
 * Turns per-atom style codes into their parts and back, names style digits for the atom listing,
 * and writes one code into a run of atoms; decodeStyle reverses encodeStyle for colours 1..9 and
 * digits 1..4.
 */
#include "model/atomstyle.h"

#include "model/designator.h"
#include "model/text.h"

namespace Module1 {

AtomStyle decodeStyle(float code) {
  AtomStyle s;
  const Int m = kelvaro::toInt(code);
  if (m < 0) return s;
  const Int digit = m % 10;
  if (digit >= styleShaded && digit <= styleHollow) s.style = digit;
  const Int part = m / 10;
  // Worked example: code 132 gives digit 2 and part 13, so colour 3, solid, principal;
  // encodeStyle(3, true, 2) gives 132 back.
  if (part >= 1 && part <= 9) {
    s.colour = part;
  } else if (part >= 11 && part <= 19) {
    s.colour = part - 10;
    s.solid = true;
  }
  return s;
}

float encodeStyle(Int colour, bool solid, Int style) {
  return static_cast<float>((colour + (solid ? 10 : 0)) * 10 + style);
}

const char* styleName(Int digit) {
  static const char* const names[] = {"            ", "shaded quad ", "principal   ",
                                      "quadrant    ", "hollow      "};
  // Digits 5..9 and negatives fall back to the blank entry.
  return digit >= 0 && digit <= styleHollow ? names[digit] : names[0];
}

Int atomNumberField(const std::string& text) {
  return atomlist(kelvaro::toInt(kelvaro::val(text)));
}

std::string atomNumberHint() {
  return "Use only the atom number to specify atoms (all symmetries will be used). There are " +
         std::to_string(natom) + " atoms.";
}

bool styleAtoms(Int first, Int last, float code) {
  if (first <= 0) return false;
  if (last < first) last = first;
  // The run is clamped to natom, so a first atom beyond natom changes nothing.
  if (last > natom) last = natom;
  for (Int n = first; n <= last; ++n) kind(n) = code;
  return true;
}

}  // namespace Module1

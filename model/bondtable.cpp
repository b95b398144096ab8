#include "model/bondtable.h"

#include <cfloat>
#include <cmath>

#include "model/atomstyle.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/ui.h"

namespace Module1 {

namespace {

// A field read leniently. Past the range of a Single, a distance limit or the number of lines is
// as large as it can be, while the radius, a size to draw, reads as nothing.
float number(const std::string& text, Int column) {
  return kelvaro::valSingle(
      text, column == 7 ? kelvaro::PastSingle::zero : kelvaro::PastSingle::saturate);
}

bool inTable(Int n) { return n >= 1 && n <= maxBondInstr; }

}  // namespace

Int instructionOfRow(Int row) { return (row + 1) / 2; }

Int prepareNewInstruction() {
  const Int n = nc + 1;
  if (!inTable(n)) {
    kelvaro::ui().message(msgTooManyBondInstr);
    return 0;
  }
  const auto all = static_cast<float>(natom);
  const float row[9] = {1, all, 1, all, 2.0f, 0.9f, 0.04f, 5, 1};
  for (Int j = 1; j <= 9; ++j) c(n, j) = row[j - 1];
  return n;
}

Int rowForAddedInstruction() { return inTable(nc + 1) ? nc + 1 : 0; }

bool deleteInstruction(Int n) {
  if (n < 1 || n > nc) return false;
  --nc;
  for (Int i = n; i <= nc; ++i)
    for (Int j = 1; j <= 9; ++j) c(i, j) = c(i + 1, j);
  return true;
}

Int instructionToModify(Int row) {
  const Int n = nc == 1 ? 1 : instructionOfRow(row);
  return n >= 1 && n <= nc ? n : 0;
}

BondLook decodeBondColour(float column9) {
  // 1..9 lines of a colour, 11..19 solid; white (10, 20) has no button.
  const Int m = kelvaro::toInt(column9);
  const Int r = m % 10;
  return {r >= 1 && r <= 9 ? r : 1, m > 10};
}

BondFields showInstruction(Int n) {
  BondFields f;
  if (!inTable(n)) return f;
  for (Int k = 1; k <= 4; ++k)
    f.text[static_cast<std::size_t>(k - 1)] = aright(kelvaro::format(c(n, k), "########"), 8);
  for (Int k = 5; k <= 8; ++k) f.text[static_cast<std::size_t>(k - 1)] = kelvaro::plain(c(n, k));
  const BondLook look = decodeBondColour(c(n, cColour));
  f.colour = look.colour;
  f.solid = look.solid;
  return f;
}

float bondColour(Int button, bool solid) { return static_cast<float>(button + (solid ? 10 : 0)); }

bool storeInstruction(Int n, const BondFields& fields) {
  if (!inTable(n)) return false;
  if (nc < n) nc = n;
  for (Int k = 1; k <= 4; ++k)
    c(n, k) = static_cast<float>(atomNumberField(fields.text[static_cast<std::size_t>(k - 1)]));
  for (Int k = 5; k <= 8; ++k) c(n, k) = number(fields.text[static_cast<std::size_t>(k - 1)], k);
  if (c(n, cLines) < 0) c(n, cLines) = 1;
  if (c(n, cLines) > 6) c(n, cLines) = 6;
  c(n, cColour) = bondColour(fields.colour, fields.solid);
  return true;
}

}  // namespace Module1

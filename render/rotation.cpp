#include "render/rotation.h"

#include <cmath>

#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"

namespace Module1 {

void rotate(std::int64_t axis, float angle) {
  if (axis < 1 || axis > 3) return;
  const auto cs = static_cast<float>(std::cos(static_cast<double>(angle)));
  const auto sn = static_cast<float>(std::sin(static_cast<double>(angle)));
  const Int l = axis, j = l % 3 + 1, k = j % 3 + 1;
  matrix2.fill(0);
  matrix2(j, j) = cs;
  matrix2(k, k) = cs;
  matrix2(j, k) = sn;
  matrix2(k, j) = -sn;
  matrix2(l, l) = 1;
  for (Int r = 1; r <= 3; ++r)
    for (Int s = 1; s <= 3; ++s) matrix1(r, s) = refv(r, s);
  mm();
  for (Int r = 1; r <= 3; ++r)
    for (Int s = 1; s <= 3; ++s) refv(r, s) = matrix3(r, s);
}

void origin(std::int64_t code) {
  if (code != 0) {
    atomcoord(code, orgn);
    return;
  }
  if (latom < 1) return;
  kelvaro::Vec3 sum;
  for (Int j = 1; j <= latom; ++j)
    for (Int k = 1; k <= 3; ++k) sum(k) += atoms(k, j);
  for (Int k = 1; k <= 3; ++k)
    orgn(k) = static_cast<float>(static_cast<double>(sum(k)) / static_cast<double>(latom));
}

}  // namespace Module1

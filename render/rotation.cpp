#include "render/rotation.h"

#include <cmath>

#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"
#include "model/orientation.h"

namespace Module1 {

void rotate(std::int64_t axis, float angle) {
  // A turn by no finite angle would leave a frame of NaN, which Save would write into the file.
  if (axis < 1 || axis > 3 || !std::isfinite(angle)) return;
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
  centroid(orgn);
}

}  // namespace Module1

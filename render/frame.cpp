/*
 * Sets the working frame through the shared scratch matrices: each step copies its operands into
 * `matrix1` and `matrix2`, calls `mm`, and copies `matrix3` out. `plainFrame` and `turnedFrame`
 * both finish through `metricTimesFrame`.
 */
#include "render/frame.h"

#include <cmath>

#include "model/cell.h"
#include "model/module1.h"

namespace Module1 {

namespace {

void copy(const Arr2<float, 3, 3>& from, Arr2<float, 3, 3>& to) {
  for (Int i = 1; i <= 3; ++i)
    for (Int j = 1; j <= 3; ++j) to(i, j) = from(i, j);
}

// `aawrk` := `aa` x `wrkv`.
void metricTimesFrame() {
  copy(aa, matrix1);
  copy(wrkv, matrix2);
  mm();
  copy(matrix3, aawrk);
}

}  // namespace

void plainFrame() {
  copy(refv, wrkv);
  metricTimesFrame();
  // `matrix3` still holds the product just copied into `aawrk`, so `aarev` ends equal to `aawrk`.
  copy(matrix3, aarev);
}

void turnedFrame(float theta) {
  const auto cs = static_cast<float>(std::cos(static_cast<double>(theta)));
  const auto sn = static_cast<float>(std::sin(static_cast<double>(theta)));
  // `matrix2` is loaded before `matrix1`, and `matrix3` is read into `wrkv` before
  // `metricTimesFrame` reuses all three.
  matrix2.fill(0);
  matrix2(1, 1) = cs;
  matrix2(3, 3) = cs;
  matrix2(3, 1) = sn;
  matrix2(1, 3) = -sn;
  matrix2(2, 2) = 1;
  copy(refv, matrix1);
  mm();
  copy(matrix3, wrkv);
  metricTimesFrame();
}

}  // namespace Module1

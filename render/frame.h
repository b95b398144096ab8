#pragma once
// The working frame of the image being drawn (through `matrix1` to `matrix3`).

namespace Module1 {

/// No stereo turn: `wrkv` := `refv`, `aawrk` = `aarev` := `aa` x `refv`.
void plainFrame();

/// One image of a stereo pair: `wrkv` := `refv` turned by theta radians about reference vector 2,
/// the screen vertical (new 1 = cos refv1 + sin refv3, new 3 = -sin refv1 + cos refv3);
/// `aawrk` := `aa` x `wrkv`. `aarev` is not changed.
void turnedFrame(float theta);

}  // namespace Module1

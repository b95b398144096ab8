#pragma once
// The stick preview of the Orient window: the selected atoms joined by plain lines where they lie
// 0.9 to 1.7 Å apart, with the cell vectors and the atom names as the window's options ask.

#include "render/surface.h"

namespace Module1 {

/// Clears g to white and draws the preview in the surface's own font and pen size, as one image
/// without perspective. The bond instructions, their count and the selection count are as before
/// when it returns.
void stick(kelvaro::Surface& g);

}  // namespace Module1

#pragma once
// The thermal-ellipsoid plot of the selected atoms on one drawing surface.

#include "render/surface.h"

namespace Module1 {

inline constexpr const char* msgTooManyBonds = "Maximum number of bonds exceeded.";
/// The font of the plot and the key: the first of these families present.
inline constexpr const char* plotFont = "Helvetica,Arial";

/// Clears g to white and draws the selected atoms and their bonds from back to front in the
/// current orientation, one image or a stereo pair, with name and code labels as the plot
/// window's options ask. The caller sets the pen size. Bond warnings go to the report list.
void graph(kelvaro::Surface& g);

}  // namespace Module1

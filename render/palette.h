#pragma once
// Colours of the drawing: the colour table entries by index, and the two fixed colours.

#include <cmath>
#include <cstdint>

#include "model/module1.h"
#include "render/surface.h"

namespace Module1 {

inline constexpr kelvaro::Color white{255, 255, 255};
/// The near-black of labels, letters and the colour left set after a background.
inline constexpr kelvaro::Color nearBlack{1, 1, 1};

/// Colour table entry `index`; an index outside 1..10 (a colour part of 0, 10, 20, ... or a
/// negative code) draws in colour 1.
inline kelvaro::Color paletteColour(std::int64_t index) {
  return (index >= 1 && index <= 10) ? kolor(index) : kolor(1);
}

/// Fills the whole surface white and leaves the near-black set, as every drawing begins.
inline void clearToWhite(kelvaro::Surface& g) {
  g.setColor(white);
  g.fillRect(0, 0, g.width(), g.height());
  g.setColor(nearBlack);
}

/// The integer polygon vertex of a projected coordinate: the nearest integer to value + 0.5.
/// A value that is not finite or lies far outside any surface is held at a far-away pixel.
inline int polygonPixel(double value) {
  constexpr double far = 1.0e7;
  if (!(value > -far)) return static_cast<int>(-far);
  if (!(value < far)) return static_cast<int>(far);
  // Half away from zero, as std::lround, without its library call (two per polygon vertex).
  const double v = value + 0.5;
  const double t = std::trunc(v);
  return static_cast<int>(std::fabs(v - t) >= 0.5 ? t + std::copysign(1.0, v) : t);
}

}  // namespace Module1

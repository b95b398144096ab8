/*
 * Records every call as a `DrawOp` in `ops`, stamped with the colour in effect at that moment.
 * `setColor` and `setFontSize` also update `color_` and `fontSize_`. Later operations read
 * `color_`, and `textWidth` and `textHeight` read `fontSize_`. Tests inspect `ops` directly or
 * filter it with `only` and `count`.
 */
#include "render/recording_surface.h"

#include <algorithm>

namespace kelvaro {

void RecordingSurface::setColor(Color color) {
  color_ = color;
  // The `SetColor` entry carries the new colour, which is also what later entries will record.
  ops.push_back({DrawOp::SetColor, color, {}, {}, {}});
}

void RecordingSurface::setPenSize(double size) {
  // The pen size is recorded only; nothing later reads it back.
  ops.push_back({DrawOp::SetPenSize, color_, {size}, {}, {}});
}

void RecordingSurface::setFontName(const std::string& families) {
  ops.push_back({DrawOp::SetFontName, color_, {}, {}, families});
}

void RecordingSurface::setFontSize(double pixels) {
  fontSize_ = pixels;
  ops.push_back({DrawOp::SetFontSize, color_, {pixels}, {}, {}});
}

void RecordingSurface::fillRect(double x, double y, double w, double h) {
  ops.push_back({DrawOp::FillRect, color_, {x, y, w, h}, {}, {}});
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2) {
  ops.push_back({DrawOp::Line, color_, {x1, y1, x2, y2}, {}, {}});
}

void RecordingSurface::fillPolygon(std::span<const int> xy) {
  ops.push_back({DrawOp::Polygon, color_, {}, {xy.begin(), xy.end()}, {}});
}

void RecordingSurface::drawText(const std::string& text, double x, double y) {
  ops.push_back({DrawOp::Text, color_, {x, y}, {}, text});
}

double RecordingSurface::textWidth(const std::string& text) {
  // Characters, not bytes: continuation bytes of UTF-8 do not count.
  const auto chars = std::count_if(text.begin(), text.end(), [](char ch) {
    // "Å1" is three bytes but two characters. With a font size of 12 its width is 2 × 12 × 0.5 =
    // 12.
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  });
  return static_cast<double>(chars) * fontSize_ * 0.5;
}

double RecordingSurface::textHeight() { return fontSize_; }

std::vector<DrawOp> RecordingSurface::only(DrawOp::Kind kind) const {
  std::vector<DrawOp> out;
  // `copy_if` keeps the operations in the order they were recorded.
  std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
               [kind](const DrawOp& op) { return op.kind == kind; });
  return out;
}

std::size_t RecordingSurface::count(DrawOp::Kind kind) const {
  return static_cast<std::size_t>(
      std::count_if(ops.begin(), ops.end(), [kind](const DrawOp& op) { return op.kind == kind; }));
}

}  // namespace kelvaro

#pragma once
// The drawing surface every picture is drawn on: the plot window's canvas, the key and orientation
// canvases, an exported picture and a printer page. Coordinates are pixels of the surface, x to
// the right and y downwards, (0, 0) at the top left corner. Rectangles and polygon vertices name
// pixel corners; the end points of a line name pixel centres, so a line from (0, 5) to (9, 5)
// covers pixels 0 to 9 of row 5.

#include <span>
#include <string>

#include "model/module1.h"

namespace kelvaro {

class Surface {
 public:
  virtual ~Surface() = default;

  /// Size of the surface in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  /// Colour of every following fill, line and text.
  virtual void setColor(Color color) = 0;
  /// Line width in pixels of the following lines (set by the caller of a drawing).
  virtual void setPenSize(double size) = 0;
  /// A family name, or a comma-separated list of families of which the first present is used.
  virtual void setFontName(const std::string& families) = 0;
  /// Font size in pixels of the surface, so that a larger picture has larger text.
  virtual void setFontSize(double pixels) = 0;

  virtual void fillRect(double x, double y, double w, double h) = 0;
  virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
  /// Fills the polygon through the integer points (x1, y1, x2, y2, ...), closed implicitly.
  virtual void fillPolygon(std::span<const int> xy) = 0;
  /// Text with its left end at x and its baseline at y.
  virtual void drawText(const std::string& text, double x, double y) = 0;
  /// Advance width of the text in pixels in the current font.
  virtual double textWidth(const std::string& text) = 0;
  /// Height of a line of text in pixels in the current font.
  virtual double textHeight() = 0;
};

}  // namespace kelvaro

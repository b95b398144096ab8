#pragma once
// A drawing surface that draws nothing and records every call, for tests of the drawing routines.
// Text measures are simple and exact: a character is half the font size wide, a line of text is
// one font size high.

#include <string>
#include <vector>

#include "render/surface.h"

namespace kelvaro {

struct DrawOp {
  enum Kind { SetColor, SetPenSize, SetFontName, SetFontSize, FillRect, Line, Polygon, Text };
  Kind kind;
  Color color;              // the colour set, or the colour in effect for a fill, line or text
  std::vector<double> v;    // SetPenSize, SetFontSize: 1 value; FillRect: x, y, w, h; Line: x1, y1,
                            // x2, y2; Text: x, y
  std::vector<int> points;  // Polygon: x1, y1, x2, y2, ...
  std::string text;         // SetFontName, Text
};

class RecordingSurface : public Surface {
 public:
  RecordingSurface(int w, int h) : w_(w), h_(h) {}

  int width() const override { return w_; }
  int height() const override { return h_; }
  void setColor(Color color) override;
  void setPenSize(double size) override;
  void setFontName(const std::string& families) override;
  void setFontSize(double pixels) override;
  void fillRect(double x, double y, double w, double h) override;
  void drawLine(double x1, double y1, double x2, double y2) override;
  void fillPolygon(std::span<const int> xy) override;
  void drawText(const std::string& text, double x, double y) override;
  double textWidth(const std::string& text) override;
  double textHeight() override;

  std::vector<DrawOp> ops;

  /// The recorded operations of one kind, in order.
  std::vector<DrawOp> only(DrawOp::Kind kind) const;
  /// How many operations of one kind were recorded.
  std::size_t count(DrawOp::Kind kind) const;
  double fontSize() const { return fontSize_; }

 private:
  int w_, h_;
  Color color_{};
  double fontSize_ = 12;
};

}  // namespace kelvaro

#pragma once
// Drawing straight into the pixels of a picture in memory, much faster than through the painter
// and alike to what the painter draws:
// - lines of a pen wider than a pixel: each polyline becomes the area its pen covers (mitred
//   joints, bevelled sharp corners, square caps), and the areas of one batch are filled together
//   with exact antialiased coverage, so that joints and overlaps get their ink once;
// - lines of a 1-pixel pen, pixel for pixel as the painter's thin lines;
// - polygons with integer corners, without antialiasing, as the painter fills them.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace kelvaro {

class InkFill {
 public:
  struct Edge {
    double x0, y0, x1, y1;
  };
  /// Adds the area a pen wider than a pixel covers along the polyline (no two neighbours equal;
  /// a closed curve repeats its first point at the end; one point is a dot of the pen's size).
  void addStroke(const std::vector<QPointF>& line, double pen);
  bool empty() const { return edges_.empty(); }
  /// Blends the areas added since the last fill into the image in `color`, as if drawn
  /// `times` times over, and forgets them. The image is RGB32 or premultiplied ARGB32.
  void fill(QImage& image, QColor color, int times = 1);
  /// Moves the areas added since the last fill to the end of `out`.
  void takeEdges(std::vector<Edge>& out);
  /// Blends the areas of `edges` as `fill` does, into the rows rowLow to rowHigh - 1 alone: the
  /// pixels are those that filling the whole area gives, so bands of a picture can be filled
  /// side by side, each with its own InkFill.
  void fill(QImage& image, QColor color, int times, std::span<const Edge> edges, int rowLow,
            int rowHigh);

 private:
  void addPolygon(const std::vector<QPointF>& polygon);
  void addRing(const std::vector<QPointF>& outer, const std::vector<QPointF>& inner);
  void accumulate(const Edge& e, int left, int top, int width, int height, int rowLow, int rowHigh);

  std::vector<Edge> edges_;
  std::vector<QPointF> left_, right_, polygon_;
  std::vector<float> cover_;
  // The first and last cell written in each row of the area being filled.
  std::vector<std::pair<std::size_t, std::size_t>> rows_;
};

/// The points of a polyline that its shape needs: a point goes when it lies between the ends of
/// the chord that replaces it, within `tolerance` pixels of it. Repeated points go too.
void keepShape(const QPointF* run, int n, double tolerance, std::vector<QPointF>& kept);

}  // namespace kelvaro

namespace kelvaro {

/// Thin (1-pixel) antialiased lines drawn straight into an RGB32 or premultiplied ARGB32 image,
/// pixel for pixel as the painter draws them with a 1-pixel pen, square caps and no transform:
/// each segment on its own, the line found across each column (row) of its main direction and
/// shared between the two pixels nearest to it, the partial columns at its ends given their
/// share, half a pixel more at the open ends of a polyline.
class ThinLines {
 public:
  ThinLines(QImage& image, QColor color);
  /// The polyline through the points; a closed one (last point equal to the first) has no caps.
  void polyline(const QPointF* points, int n);
  /// A single line with caps at both ends.
  void line(QPointF from, QPointF to) { segment(from, to, capBegin | capEnd); }
  /// The following lines are inked as if each were drawn `times` times over itself.
  void setTimes(int times);
  /// The following lines are inked into the rows low to high - 1 alone, each pixel as drawing
  /// them into the whole picture would: bands of a picture can be drawn side by side.
  void setRows(int low, int high);

 private:
  static constexpr int capBegin = 1, capEnd = 2;
  void segment(QPointF from, QPointF to, int caps);
  template <bool steep, bool checked>
  void walk(int a, int last, int b, int inc, int alphaStart, int alphaEnd);
  void blend(QRgb& pixel, int coverage) const;
  void pixel(int x, int y, int coverage);

  QRgb* bits_;
  qsizetype perLine_;
  int width_, height_;
  int rowLow_ = 0, rowHigh_;
  QRgb color_;
  const QRgb* shades_ = nullptr;  // the colour times coverage / 255, and over white (shadesOf)
  int times_ = 1;
  const std::uint8_t* heavier_ = nullptr;
};

}  // namespace kelvaro

namespace kelvaro {

/// Fills the polygon through the integer points (x1, y1, x2, y2, ...) in an RGB32 or
/// premultiplied ARGB32 image without antialiasing, under the winding rule, as the painter
/// does: a pixel is filled when its centre lies inside. Only rows rowLow to rowHigh - 1 are
/// touched.
void fillIntegerPolygon(QImage& image, QColor color, const int* xy, int points, int rowLow = 0,
                        int rowHigh = std::numeric_limits<int>::max());

}  // namespace kelvaro

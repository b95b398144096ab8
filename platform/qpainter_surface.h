#pragma once
// The drawing surface on a QPainter: a canvas widget inside its paint event, a QImage for an
// exported picture, or a printer page. Lines between two changes of state are kept and drawn
// together, joined into polylines where one starts at the end of the last, so that a curve drawn
// as many short lines shows no darker dots at its joints. Line coordinates name pixel centres
// (as for a pixel-exact line), fills and polygons pixel corners.
//
// On a picture in memory the lines go straight into its pixels (see qpainter_surface_ink.h),
// several times faster than through the painter: a 1-pixel pen as the painter's own thin lines,
// a wider pen as one antialiased area per batch, in which joints get their ink once. The areas
// of a wider pen, the thin lines, the polygons and the background are kept in drawing order and
// drawn together, in horizontal bands of the picture side by side on the cores the program may
// use, before text or a painted fill and when the drawing ends; on one core at once. Other devices (printers, PDF, a canvas painted directly) get
// the painter's strokes.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QPolygon>
#include <QPainter>
#include <QPen>
#include <optional>
#include <string>
#include <vector>

#include "platform/qpainter_surface_ink.h"
#include "render/surface.h"

class QPaintDevice;

namespace kelvaro {

class QPainterSurface : public Surface {
public:
  /// Opens a painter on the device (a widget while it paints, a QImage, a QPrinter or any paged
  /// device); the surface is the device's size in its own pixels. Antialiased.
  explicit QPainterSurface(QPaintDevice* device);
  /// Draws with a painter the caller has opened; the surface is `width` x `height` pixels.
  QPainterSurface(QPainter& painter, int width, int height);
  /// Draws what is still batched; ends the painter it opened itself.
  ~QPainterSurface() override;
  QPainterSurface(const QPainterSurface&) = delete;
  QPainterSurface& operator=(const QPainterSurface&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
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

  /// Draws the batched lines now.
  void flush();

  /// The family a comma-separated list resolves to: its first installed family, else the
  /// system's sans-serif family.
  static QString resolveFamily(const std::string& families);

private:
  // Something waiting to be drawn into the picture, and the rows it may touch: an inked area
  // (edges begin to end of pendingEdges_), a polygon (points begin to end of pendingPoints_) or
  // thin lines (points begin to end of pendingLines_, their runs runsBegin to runsEnd of
  // pendingRuns_) or a rectangle of whole pixels (left, top, right, bottom at begin of
  // pendingPoints_).
  struct Pending {
    enum Kind { Ink, Polygon, Thin, Rect } kind;
    QColor color;
    int times;
    std::size_t begin, end, runsBegin, runsEnd;
    double top, bottom;
  };
  void begin();
  void flushLines();
  void keepInk(int times);
  void keepThin();
  void drawPending();
  void strokeRuns();
  void inkRuns();
  const QFont& font();

  std::optional<QPainter> own_;
  QPainter* painter_;
  int width_, height_;
  QColor color_{Qt::black};
  double penSize_ = 1;
  double margin_ = 5;  // lines inked into a picture are cut this far (pen + 4) outside it
  QFont font_;
  bool fontChanged_ = true;
  // Polylines waiting to be drawn: their points one after another, and each one's point count.
  std::vector<QPointF> points_;
  std::vector<int> runs_;
  std::vector<QLineF> singles_;
  QPolygon polygon_;
  // The picture drawn on when its lines are inked directly, else nullptr.
  QImage* image_ = nullptr;
  int cores_ = 1;  // the cores the picture is drawn on; with one, nothing waits
  InkFill ink_;
  std::vector<QPointF> kept_;
  std::vector<Pending> pending_;
  std::vector<InkFill::Edge> pendingEdges_;
  std::vector<int> pendingPoints_;
  std::vector<QPointF> pendingLines_;
  std::vector<int> pendingRuns_;
};

}  // namespace kelvaro

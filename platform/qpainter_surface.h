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
// drawn in horizontal bands of the picture side by side on the cores the program may use, while
// the drawing goes on, and all of it before text or a painted fill and when the drawing ends; on
// one core at once. Other devices (printers, PDF, a canvas painted directly) get the painter's
// strokes.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygon>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bands.h"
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
  // (edges begin to end of its part's edges), a polygon (points begin to end of its points) or
  // thin lines (lines begin to end, their runs runsBegin to runsEnd) or a rectangle of whole
  // pixels (left, top, right, bottom at begin of its points).
  struct Pending {
    enum Kind { Ink, Polygon, Thin, Rect } kind;
    QColor color;
    int times;
    std::size_t begin, end, runsBegin, runsEnd;
    double top, bottom;
  };
  // What waits to be drawn, in drawing order, with the edges, points and runs it refers to.
  struct Part {
    std::vector<Pending> pending;
    std::vector<InkFill::Edge> edges;
    std::vector<int> points;
    std::vector<QPointF> lines;
    std::vector<int> runs;
    std::size_t work() const { return edges.size() + points.size() / 2 + lines.size(); }
    void clear();
  };
  void begin();
  void flushLines();
  void keepInk(int times);
  void keepThin();
  void startLines();
  void setMargin(double margin);
  void drawPending();
  void kept();
  void publish();
  void inkPart(const Part& part, int low, int high) const;
  void strokeRuns();
  void inkRuns();
  const QFont& font();

  std::optional<QPainter> own_;
  QPainter* painter_;
  int width_, height_;
  QColor color_{Qt::black};
  double penSize_ = 1;
  // Lines inked into a picture are cut this far (pen + 4) outside it: x and y from cutLow_ to
  // cutRight_ and cutBottom_.
  double cutLow_ = 0, cutRight_ = 0, cutBottom_ = 0;
  QFont font_;
  bool fontChanged_ = true;
  // Polylines waiting to be drawn: their points one after another, and each one's point count.
  std::vector<QPointF> points_;
  std::vector<int> runs_;
  // Where the lines of the batch go: points_ and runs_, or for thin lines kept for the bands
  // straight into the part, from lineFrom_ and runFrom_ on.
  bool batch_ = false;
  std::vector<QPointF>* lines_ = &points_;
  std::vector<int>* lineRuns_ = &runs_;
  std::size_t lineFrom_ = 0, runFrom_ = 0;
  bool joinable_ = false;  // a line from last_ continues the last run
  QPointF last_;
  std::vector<QLineF> singles_;
  QPolygon polygon_;
  // The picture drawn on when its lines are inked directly, else nullptr.
  QImage* image_ = nullptr;
  int cores_ = 1;  // the cores the picture is drawn on; with one, nothing waits
  InkFill ink_;
  std::vector<QPointF> kept_;
  Part part_;  // what is kept and not yet handed to the bands
  // The parts handed to the bands while the drawing goes on (never more than their capacity, so
  // that the bands read them while more are added), and emptied ones for the next parts.
  std::vector<std::unique_ptr<Part>> parts_, spare_;
  std::unique_ptr<BandStream> stream_;
  int bands_ = 1;
};

}  // namespace kelvaro

#include "platform/qpainter_surface.h"
#include "platform/bands.h"
#include "platform/qpainter_surface_ink.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace kelvaro {

namespace {

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Points closer than this (pixels) to the chord that leaves them out are not drawn: neither the
// eye nor the antialiasing of a wide pen can tell the difference, and the outlines of small
// atoms have many.
constexpr double chordTolerance = 0.1;
// A line drawn again at once within this distance (pixels) of its ends, as a heavier stroke is.
constexpr double sameLine = 0.01;

bool near(QPointF a, QPointF b) {
  return std::fabs(a.x() - b.x()) <= sameLine && std::fabs(a.y() - b.y()) <= sameLine;
}

// Cuts the line from a to b to the part inside the rectangle [low, highX] x [low, highY]; false
// when none of it lies inside. A cut end lies exactly on the edge it was cut at; the arithmetic
// is done on halves, so that even the largest finite coordinates give finite differences.
[[gnu::noinline]] bool clipLine(QPointF& a, QPointF& b, double low, double highX, double highY) {
  const double ax = a.x() * 0.5, ay = a.y() * 0.5, dx = b.x() * 0.5 - ax, dy = b.y() * 0.5 - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double edge[4] = {low, highX, low, highY};
  const double q[4] = {ax - low * 0.5, highX * 0.5 - ax, ay - low * 0.5, highY * 0.5 - ay};
  double t0 = 0, t1 = 1;
  int k0 = -1, k1 = -1;
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0 && t > t0) {
      t0 = t;
      k0 = k;
    } else if (p[k] > 0 && t < t1) {
      t1 = t;
      k1 = k;
    }
    if (t0 > t1) return false;
  }
  const auto at = [&](double t, int k) {
    const double x = k < 2 ? edge[k] : 2 * (ax + t * dx), y = k >= 2 ? edge[k] : 2 * (ay + t * dy);
    return QPointF(dx == 0 ? a.x() : x, dy == 0 ? a.y() : y);
  };
  const QPointF from = k0 >= 0 ? at(t0, k0) : a;
  if (k1 >= 0) b = at(t1, k1);
  a = from;
  return true;
}

// How many single lines from run r (starting at `run`) are the same line: a line drawn again
// over itself right away (a heavier stroke) is inked as often at once.
int repeats(std::span<const int> runs, std::size_t r, const QPointF* run) {
  int times = 1;
  while (r + static_cast<std::size_t>(times) < runs.size() &&
         runs[r + static_cast<std::size_t>(times)] == 2 && near(run[2 * times], run[0]) &&
         near(run[2 * times + 1], run[1]))
    ++times;
  return times;
}

// The polylines (their points one after another, and each one's point count) as thin lines.
void thinLines(ThinLines& lines, const QPointF* run, std::span<const int> runs) {
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const int n = runs[r];
    const int times = n == 2 ? repeats(runs, r, run) : 1;
    if (times > 1) {
      lines.setTimes(times);
      lines.line(run[0], run[1]);
      lines.setTimes(1);
      r += static_cast<std::size_t>(times - 1);
    } else if (n == 2) {
      lines.line(run[0], run[1]);
    } else {
      lines.polyline(run, n);
    }
    run += n * times;
  }
}

}  // namespace

QPainterSurface::QPainterSurface(QPaintDevice* device)
    : own_(std::in_place, device),
      painter_(&*own_),
      width_(device->width()),
      height_(device->height()) {
  begin();
}

QPainterSurface::QPainterSurface(QPainter& painter, int width, int height)
    : painter_(&painter), width_(width), height_(height) {
  begin();
}

void QPainterSurface::begin() {
  setMargin(penSize_ + 4);
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
  painter_->setBrush(Qt::NoBrush);
  painter_->setPen(Qt::NoPen);
  font_.setStyleHint(QFont::SansSerif);
  // A picture in memory takes its lines straight into its pixels.
  QPaintDevice* device = painter_->device();
  if (device && device->devType() == QInternal::Image) {
    auto* image = static_cast<QImage*>(device);
    const bool format = image->format() == QImage::Format_RGB32 ||
                        image->format() == QImage::Format_ARGB32_Premultiplied;
    // One pixel a unit: on a picture for a screen of several pixels a unit the painter scales.
    if (format && image->isDetached() && image->devicePixelRatio() == 1 &&
        painter_->transform().isIdentity() && !painter_->hasClipping())
      image_ = image;
    cores_ = image_ ? usableCores() : 1;
  }
}

QPainterSurface::~QPainterSurface() {
  flush();
  if (own_) own_->end();
}

void QPainterSurface::flush() {
  flushLines();
  drawPending();
}

void QPainterSurface::flushLines() {
  if (!batch_) return;
  batch_ = false;
  if (image_ && penSize_ > 1) {
    inkRuns();
  } else if (image_) {
    keepThin();
  } else {
    strokeRuns();
  }
  points_.clear();
  runs_.clear();
}

void QPainterSurface::keepInk(int times) {
  if (ink_.empty()) return;
  if (cores_ == 1) {
    // One core: nothing to share, nothing to keep.
    ink_.fill(*image_, color_, times);
    return;
  }
  std::vector<InkFill::Edge>& edges = part_.edges;
  const std::size_t from = edges.size();
  ink_.takeEdges(edges);
  double top = edges[from].y0, bottom = top;
  for (std::size_t i = from; i < edges.size(); ++i) {
    top = std::min({top, edges[i].y0, edges[i].y1});
    bottom = std::max({bottom, edges[i].y0, edges[i].y1});
  }
  part_.pending.push_back({Pending::Ink, color_, times, from, edges.size(), 0, 0, top, bottom});
  kept();
}

void QPainterSurface::keepThin() {
  if (cores_ == 1) {
    ThinLines lines(*image_, color_);
    thinLines(lines, points_.data(), runs_);
    return;
  }
  // The lines went straight into the part (see startLines).
  const std::vector<QPointF>& lines = part_.lines;
  double top = lines[lineFrom_].y(), bottom = top;
  for (std::size_t i = lineFrom_; i < lines.size(); ++i) {
    top = std::min(top, lines[i].y());
    bottom = std::max(bottom, lines[i].y());
  }
  part_.pending.push_back({Pending::Thin, color_, 1, lineFrom_, lines.size(), runFrom_,
                           part_.runs.size(), top, bottom});
  kept();
}

void QPainterSurface::startLines() {
  batch_ = true;
  // Thin lines kept for the bands are not copied there afterwards.
  const bool direct = image_ && cores_ > 1 && !(penSize_ > 1);
  lines_ = direct ? &part_.lines : &points_;
  lineRuns_ = direct ? &part_.runs : &runs_;
  lineFrom_ = lines_->size();
  runFrom_ = lineRuns_->size();
  joinable_ = false;
}

void QPainterSurface::Part::clear() {
  pending.clear();
  edges.clear();
  points.clear();
  lines.clear();
  runs.clear();
}

void QPainterSurface::inkPart(const Part& part, int low, int high) const {
  thread_local InkFill ink;
  for (const Pending& p : part.pending) {
    // A margin of two rows: thin lines and antialiased edges reach into the row beyond.
    if (!(p.bottom >= low - 2 && p.top <= high + 2)) continue;
    if (p.kind == Pending::Rect) {
      const int* r = part.points.data() + p.begin;
      const QRgb c = qRgba(p.color.red(), p.color.green(), p.color.blue(), 255);
      for (int y = std::max(r[1], low); y < std::min(r[3], high); ++y) {
        auto* row = reinterpret_cast<QRgb*>(const_cast<uchar*>(image_->constScanLine(y)));
        std::fill(row + r[0], row + r[2], c);
      }
    } else if (p.kind == Pending::Polygon) {
      fillIntegerPolygon(*image_, p.color, part.points.data() + p.begin,
                         static_cast<int>(p.end - p.begin) / 2, low, high);
    } else if (p.kind == Pending::Ink) {
      ink.fill(*image_, p.color, p.times, std::span(part.edges).subspan(p.begin, p.end - p.begin),
               low, high);
    } else {
      ThinLines lines(*image_, p.color);
      lines.setRows(low, high);
      thinLines(lines, part.lines.data() + p.begin,
                std::span(part.runs).subspan(p.runsBegin, p.runsEnd - p.runsBegin));
    }
  }
}

namespace {

// Threads pay for a drawing's worth of areas, not for the polygon or two between thin lines;
// and the bands get what is kept in parts of about this much work while the drawing goes on.
constexpr std::size_t enough = 4096, partWork = 16384;
// Parts handed to the bands before they are waited for and their room used again.
constexpr std::size_t partsAtOnce = 1024;

}  // namespace

void QPainterSurface::kept() {
  if (part_.work() >= partWork) publish();
}

void QPainterSurface::publish() {
  if (stream_ && parts_.size() == partsAtOnce) {
    // No room for more parts without moving those the bands read: let them catch up first.
    stream_->finish();
    stream_.reset();
  }
  if (!stream_) {
    spare_.insert(spare_.end(), std::make_move_iterator(parts_.begin()),
                  std::make_move_iterator(parts_.end()));
    parts_.clear();
    parts_.reserve(partsAtOnce);
    const int h = image_->height();
    // Bands of 32 rows at least; twice as many bands as cores even out bands of unequal work.
    bands_ = std::clamp(2 * cores_, 1, std::max(1, h / 32));
    stream_ = std::make_unique<BandStream>(
        static_cast<std::size_t>(bands_), cores_, [this, h](std::size_t b, std::size_t p) {
          const auto bands = static_cast<long long>(bands_);
          const int low = static_cast<int>(h * static_cast<long long>(b) / bands);
          const int high = static_cast<int>(h * (static_cast<long long>(b) + 1) / bands);
          inkPart(*parts_[p], low, high);
        });
  }
  std::unique_ptr<Part> next;
  if (!spare_.empty()) {
    next = std::move(spare_.back());
    spare_.pop_back();
    next->clear();
  } else {
    next = std::make_unique<Part>();
  }
  std::swap(*next, part_);
  parts_.push_back(std::move(next));
  stream_->publish();
}

void QPainterSurface::drawPending() {
  if (!stream_) {
    if (part_.pending.empty()) return;
    if (part_.work() < enough) {
      inkPart(part_, 0, image_->height());
      part_.clear();
      return;
    }
  }
  if (!part_.pending.empty()) publish();
  stream_->finish();
  stream_.reset();
}

void QPainterSurface::strokeRuns() {
  // Square caps and bevel joins: on curves of many short segments they look as round ones do,
  // and a wide pen (exported pictures, pages) strokes them in little more than half the time.
  painter_->setPen(QPen(color_, penSize_, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  // Connected runs as polylines; single segments together in one call.
  singles_.clear();
  const QPointF* run = points_.data();
  for (const int n : runs_) {
    if (n == 2) {
      singles_.emplace_back(run[0], run[1]);
    } else {
      painter_->drawPolyline(run, n);
    }
    run += n;
  }
  if (!singles_.empty()) painter_->drawLines(singles_.data(), static_cast<int>(singles_.size()));
  painter_->setPen(Qt::NoPen);
}

void QPainterSurface::inkRuns() {
  const QPointF* run = points_.data();
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const int n = runs_[r];
    const int times = n == 2 ? repeats(runs_, r, run) : 1;
    r += static_cast<std::size_t>(times - 1);
    keepShape(run, n, chordTolerance, kept_);
    if (times > 1) {
      keepInk(1);
      ink_.addStroke(kept_, penSize_);
      keepInk(times);
    } else {
      ink_.addStroke(kept_, penSize_);
    }
    run += n * times;
  }
  keepInk(1);
}

void QPainterSurface::setColor(Color color) {
  const QColor c = toQColor(color);
  if (c == color_) return;
  flushLines();
  color_ = c;
}

void QPainterSurface::setPenSize(double size) {
  if (size == penSize_) return;
  flushLines();
  // A pen of a million pixels covers any picture already; wider ones would only strain the
  // arithmetic of the inking.
  penSize_ = std::isfinite(size) && size > 0 ? std::min(size, 1.0e6) : 1;
  setMargin(penSize_ + 4);
}

void QPainterSurface::setMargin(double margin) {
  cutLow_ = -margin;
  cutRight_ = width_ + margin;
  cutBottom_ = height_ + margin;
}

QString QPainterSurface::resolveFamily(const std::string& families) {
  static QHash<QString, QString> resolved;
  const QString key = QString::fromStdString(families);
  const auto found = resolved.constFind(key);
  if (found != resolved.constEnd()) return *found;
  QString family;
  for (const QString& name : key.split(u',', Qt::SkipEmptyParts)) {
    const QString trimmed = name.trimmed();
    if (QFontDatabase::hasFamily(trimmed)) {
      family = trimmed;
      break;
    }
  }
  if (family.isEmpty()) {
    QFont fallback(QStringLiteral("sans-serif"));
    fallback.setStyleHint(QFont::SansSerif);
    family = QFontInfo(fallback).family();
  }
  resolved.insert(key, family);
  return family;
}

void QPainterSurface::setFontName(const std::string& families) {
  font_.setFamily(resolveFamily(families));
  fontChanged_ = true;
}

void QPainterSurface::setFontSize(double pixels) {
  const long size = std::isfinite(pixels) ? std::lround(pixels) : 1;
  font_.setPixelSize(static_cast<int>(std::clamp(size, 1L, 100000L)));
  fontChanged_ = true;
}

const QFont& QPainterSurface::font() {
  if (fontChanged_) {
    painter_->setFont(font_);
    fontChanged_ = false;
  }
  return font_;
}

void QPainterSurface::fillRect(double x, double y, double w, double h) {
  flushLines();
  const QRectF rect(x, y, w, h);
  const QRect pixels = rect.toRect();
  // Whole pixels (the background) are filled directly; antialiasing would only cost time. In a
  // picture they wait with the rest, to be filled band by band.
  const QRect inside = pixels.intersected(QRect(0, 0, width_, height_));
  if (image_ && cores_ > 1 && QRectF(pixels) == rect) {
    if (inside.isEmpty()) return;
    const std::size_t from = part_.points.size();
    part_.points.insert(part_.points.end(),
                        {inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1});
    part_.pending.push_back({Pending::Rect, color_, 1, from, part_.points.size(), 0, 0,
                             static_cast<double>(inside.top()),
                             static_cast<double>(inside.bottom())});
    kept();
    return;
  }
  drawPending();
  if (QRectF(pixels) == rect) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->fillRect(pixels, color_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
  } else {
    painter_->fillRect(rect, color_);
  }
}

void QPainterSurface::drawLine(double x1, double y1, double x2, double y2) {
  QPointF from(x1 + 0.5, y1 + 0.5), to(x2 + 0.5, y2 + 0.5);
  // Lines are cut where they leave a margin wider than the pen around the surface: the pixels
  // are the same, the fixed-point and area arithmetic of the inking stays within range however
  // far (a view from close by) the ends lie, and a printer's page description gets no number
  // too large for it to write. Both ends within the margin, and so finite, is the common case
  // and is told first.
  const auto within = [this](QPointF p) {
    return p.x() >= cutLow_ && p.x() <= cutRight_ && p.y() >= cutLow_ && p.y() <= cutBottom_;
  };
  if (!(within(from) && within(to))) {
    if (!finite(x1, y1) || !finite(x2, y2)) return;
    if (!clipLine(from, to, cutLow_, cutRight_, cutBottom_)) return;
  }
  if (!batch_) startLines();
  std::vector<QPointF>& points = *lines_;
  if (joinable_ && last_.x() == from.x() && last_.y() == from.y()) {
    points.push_back(to);
    ++lineRuns_->back();
  } else {
    points.push_back(from);
    points.push_back(to);
    lineRuns_->push_back(2);
    joinable_ = true;
  }
  last_ = to;
}

void QPainterSurface::fillPolygon(std::span<const int> xy) {
  flushLines();
  const auto n = static_cast<int>(xy.size() / 2);
  if (n < 3) return;
  if (image_ && cores_ == 1) {
    fillIntegerPolygon(*image_, color_, xy.data(), n);
    return;
  }
  if (image_) {
    const std::size_t from = part_.points.size();
    part_.points.insert(part_.points.end(), xy.begin(), xy.begin() + 2 * n);
    double top = xy[1], bottom = top;
    for (int i = 1; i < n; ++i) {
      top = std::min(top, static_cast<double>(xy[2 * static_cast<std::size_t>(i) + 1]));
      bottom = std::max(bottom, static_cast<double>(xy[2 * static_cast<std::size_t>(i) + 1]));
    }
    part_.pending.push_back(
        {Pending::Polygon, color_, 1, from, part_.points.size(), 0, 0, top, bottom});
    kept();
    return;
  }
  polygon_.resize(n);
  for (int i = 0; i < n; ++i)
    polygon_[i] =
        QPoint(xy[2 * static_cast<std::size_t>(i)], xy[2 * static_cast<std::size_t>(i) + 1]);
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(color_);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->drawPolygon(polygon_, Qt::WindingFill);
  painter_->setRenderHint(QPainter::Antialiasing, true);
  painter_->setBrush(Qt::NoBrush);
}

void QPainterSurface::drawText(const std::string& text, double x, double y) {
  if (!finite(x, y)) return;
  // A label anchored this far off the surface shows nothing of itself on it, and a printer's
  // page description could not write where it stands.
  constexpr double farText = 1.0e7;
  if (x < -farText || y < -farText || x > width_ + farText || y > height_ + farText) return;
  flush();
  font();
  painter_->setPen(color_);
  painter_->drawText(QPointF(x, y), QString::fromStdString(text));
}

double QPainterSurface::textWidth(const std::string& text) {
  return QFontMetricsF(font(), painter_->device()).horizontalAdvance(QString::fromStdString(text));
}

double QPainterSurface::textHeight() { return QFontMetricsF(font(), painter_->device()).height(); }

}  // namespace kelvaro

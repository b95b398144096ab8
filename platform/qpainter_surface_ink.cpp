#include "platform/qpainter_surface_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvaro {

namespace {

// Joints that turn by more than 60 degrees are drawn as two strokes meeting there with the
// corner bevelled, instead of one mitre that would reach far out.
constexpr double sharpTurn = 0.5;

double dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }
double cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }

double area(const std::vector<QPointF>& polygon) {
  double sum = 0;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    sum += cross(polygon[j], polygon[i]);
  return sum;
}

// One segment of a polyline: its unit direction and normal, how far its two edges lie from it
// (on the side of the normal and on the other) and how far a square cap reaches beyond its end.
// Both edges lie half the pen from the line; a joint whose edges lie at different distances
// still meets them where they cross.
struct Segment {
  QPointF along, normal;
  double left = 0, right = 0, cap = 0;
};

Segment segment(QPointF from, QPointF to, double pen) {
  const QPointF d = to - from;
  const double length = std::sqrt(dot(d, d));
  Segment s;
  s.along = d / length;
  s.normal = QPointF(-s.along.y(), s.along.x());
  s.left = s.right = s.cap = pen * 0.5;
  return s;
}

// The offset v from a joint to where two edges meet: v . a = ha on the first segment's edge and
// v . b = hb on the second's; false for a sharp turn.
bool meet(QPointF a, QPointF b, double ha, double hb, QPointF& v) {
  const double c = dot(a, b);
  if (c < sharpTurn) return false;
  const double det = 1 - c * c;
  if (det < 1e-12) {
    v = a * ((ha + hb) * 0.5);
    return true;
  }
  v = a * ((ha - c * hb) / det) + b * ((hb - c * ha) / det);
  const double reach = 2 * std::max(std::fabs(ha), std::fabs(hb)) + 1e-9;
  return dot(v, v) <= reach * reach;
}

// Where the edges of the segments s and t meet on either side of their joint.
bool mitre(const Segment& s, const Segment& t, QPointF& left, QPointF& right) {
  return meet(s.normal, t.normal, s.left, t.left, left) &&
         meet(s.normal, t.normal, -s.right, -t.right, right);
}

// x * a / 255 on each of the four bytes, rounded as the painter's blending does.
inline QRgb byteMul(QRgb x, uint a) {
  uint t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
  x &= 0xff00ff00;
  return x | t;
}

// The opaque colour times coverage / 255 for every coverage 0 to 255, and after them the colour
// at each coverage over white (most ink falls on white), kept for the last few colours (a plot
// uses a handful).
const QRgb* shadesOf(QRgb color) {
  struct Shades {
    QRgb color = 0;
    std::array<QRgb, 512> at{};
  };
  thread_local std::array<Shades, 4> kept;
  thread_local std::size_t next = 0;
  for (const Shades& k : kept)
    if (k.color == color) return k.at.data();
  Shades& k = kept[next];
  next = (next + 1) % kept.size();
  k.color = color;
  for (uint c = 0; c < 256; ++c) {
    k.at[c] = byteMul(color, c);
    k.at[256 + c] = k.at[c] + byteMul(0xffffffffu, 255 - c);
  }
  return k.at.data();
}

// The pixels of a picture the surface inks: never shared (the surface inks only a detached
// picture), so writing through its constant bits is safe, and unlike bits() it counts no detach,
// which threads filling bands of the picture side by side must not do.
inline uchar* pixelsOf(QImage& image) { return const_cast<uchar*>(image.constBits()); }

// The pixel d with the colour of `shades` laid over it at coverage k (0 to 255).
inline QRgb over(const QRgb* shades, QRgb d, int k) {
  return d == 0xffffffffu ? shades[256 + k] : shades[k] + byteMul(d, static_cast<uint>(255 - k));
}

// The coverage (0 to 255) of a line inked `times` (2 to 8) times over the same place.
const std::uint8_t* heavierTable(int times) {
  static const auto tables = [] {
    std::array<std::array<std::uint8_t, 256>, 9> t{};
    for (int k = 2; k <= 8; ++k)
      for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(255 * (1 - std::pow(1 - c / 255.0, k))));
    return t;
  }();
  return tables[static_cast<std::size_t>(std::clamp(times, 2, 8))].data();
}

}  // namespace

void keepShape(const QPointF* run, int n, double tolerance, std::vector<QPointF>& kept) {
  kept.clear();
  kept.push_back(run[0]);
  int anchor = 0;
  const double tolerance2 = tolerance * tolerance;
  for (int j = 1; j < n - 1; ++j) {
    const QPointF a = run[anchor], chord = run[j + 1] - a;
    const double length2 = dot(chord, chord);
    bool fits = length2 > 0;
    for (int k = anchor + 1; k <= j && fits; ++k) {
      const QPointF p = run[k] - a;
      const double along = dot(p, chord), off = cross(p, chord);
      fits = along >= 0 && along <= length2 && off * off <= tolerance2 * length2;
    }
    if (!fits) {
      if (run[j] != kept.back()) kept.push_back(run[j]);
      anchor = j;
    }
  }
  if (run[n - 1] != kept.back()) kept.push_back(run[n - 1]);
}

void InkFill::addPolygon(const std::vector<QPointF>& polygon) {
  // Wound positively, so that overlapping areas add up instead of cancelling.
  const bool forward = area(polygon) >= 0;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF a = polygon[i], b = polygon[(i + 1) % n];
    edges_.push_back(forward ? Edge{a.x(), a.y(), b.x(), b.y()} : Edge{b.x(), b.y(), a.x(), a.y()});
  }
}

void InkFill::addRing(const std::vector<QPointF>& outer, const std::vector<QPointF>& inner) {
  // One side forward and the other backward: the band between them winds once and the hole not
  // at all (a curve smaller than the pen winds twice inside: a filled dot).
  const bool forward = area(outer) - area(inner) >= 0;
  const auto add = [&](const std::vector<QPointF>& loop, bool ahead) {
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
      const QPointF a = loop[i], b = loop[(i + 1) % n];
      edges_.push_back(ahead ? Edge{a.x(), a.y(), b.x(), b.y()} : Edge{b.x(), b.y(), a.x(), a.y()});
    }
  };
  add(outer, forward);
  add(inner, !forward);
}

void InkFill::addStroke(const std::vector<QPointF>& q, double pen) {
  const std::size_t m = q.size();
  if (m == 0) return;
  if (m == 1) {
    // A line of no length: a dot the size of the pen.
    const double h = std::max(pen, 1.0) * 0.5;
    const QPointF p = q[0];
    polygon_.assign(
        {p + QPointF(-h, -h), p + QPointF(h, -h), p + QPointF(h, h), p + QPointF(-h, h)});
    addPolygon(polygon_);
    return;
  }
  std::vector<Segment> segments;
  segments.reserve(m - 1);
  for (std::size_t i = 0; i + 1 < m; ++i) segments.push_back(segment(q[i], q[i + 1], pen));

  left_.clear();
  right_.clear();
  if (m >= 4 && q.front() == q.back()) {
    // A closed curve without sharp joints: a ring mitred all round.
    bool smooth = true;
    for (std::size_t i = 0; smooth && i + 1 < m; ++i) {
      QPointF l, r;
      smooth = mitre(segments[(i + m - 2) % (m - 1)], segments[i], l, r);
      left_.push_back(q[i] + l);
      right_.push_back(q[i] + r);
    }
    if (smooth) {
      addRing(left_, right_);
      return;
    }
    left_.clear();
    right_.clear();
  }

  const auto finish = [&]() {
    polygon_.assign(left_.begin(), left_.end());
    polygon_.insert(polygon_.end(), right_.rbegin(), right_.rend());
    addPolygon(polygon_);
    left_.clear();
    right_.clear();
  };
  const auto ends = [&](QPointF p, const Segment& s) {
    left_.push_back(p + s.normal * s.left);
    right_.push_back(p - s.normal * s.right);
  };
  ends(q[0] - segments[0].along * segments[0].cap, segments[0]);
  for (std::size_t i = 1; i + 1 < m; ++i) {
    const Segment &s = segments[i - 1], &t = segments[i];
    QPointF l, r;
    if (mitre(s, t, l, r)) {
      left_.push_back(q[i] + l);
      right_.push_back(q[i] + r);
      continue;
    }
    ends(q[i], s);
    finish();
    polygon_.assign({q[i], q[i] + s.normal * s.left, q[i] + t.normal * t.left});
    addPolygon(polygon_);
    polygon_.assign({q[i], q[i] - s.normal * s.right, q[i] - t.normal * t.right});
    addPolygon(polygon_);
    ends(q[i], t);
  }
  const Segment& last = segments[m - 2];
  ends(q[m - 1] + last.along * last.cap, last);
  finish();
}

// Adds the edge's signed coverage to the cells of the rows it crosses, as the sweep along each
// row then sums them to the share of every pixel that lies inside (the accumulation method of
// scanline font rasterisers). Parts of the edge left or right of the area count at its sides.
void InkFill::accumulate(const Edge& e, int left, int top, int width, int height, int rowLow,
                         int rowHigh) {
  double x0 = e.x0 - left, y0 = e.y0 - top, x1 = e.x1 - left, y1 = e.y1 - top;
  if (y0 == y1) return;
  double dir = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  if (y1 <= 0 || y0 >= height) return;
  const double dxdy = (x1 - x0) / (y1 - y0);
  double x = x0;
  if (y0 < 0) {
    x -= y0 * dxdy;
    y0 = 0;
  }
  const auto stride = static_cast<std::size_t>(width) + 2;
  // Coordinates within the area are not negative here: truncation is the floor, and the ceiling
  // one more where something was cut off (cheaper than the library's rounding, row after row).
  const auto ceiling = [](double v) {
    const auto t = static_cast<std::size_t>(v);
    return static_cast<double>(t) < v ? t + 1 : t;
  };
  const int yEnd = std::min(rowHigh, y1 >= height ? height : static_cast<int>(ceiling(y1)));
  const double w = width;
  for (int y = static_cast<int>(y0); y < yEnd; ++y) {
    const double dy = std::min(y + 1.0, y1) - std::max(static_cast<double>(y), y0);
    const double xnext = x + dxdy * dy;
    if (y < rowLow) {
      // Followed from the edge's start all the same, so that every band finds it where filling
      // the whole area does.
      x = xnext;
      continue;
    }
    float* row = cover_.data() + static_cast<std::size_t>(y) * stride;
    auto& [first, last] = rows_[static_cast<std::size_t>(y)];
    const double d = dy * dir;
    const double a = std::clamp(std::min(x, xnext), 0.0, w),
                 b = std::clamp(std::max(x, xnext), 0.0, w);
    x = xnext;
    const auto ai = static_cast<std::size_t>(a), bi = ceiling(b);
    const auto aFloor = static_cast<double>(ai), bCeil = static_cast<double>(bi);
    first = std::min(first, ai);
    last = std::max(last, std::max(bi, ai + 1));
    if (bi <= ai + 1) {
      const double mid = 0.5 * (a + b) - aFloor;
      row[ai] += static_cast<float>(d - d * mid);
      row[ai + 1] += static_cast<float>(d * mid);
      continue;
    }
    const double s = 1 / (b - a);
    const double af = a - aFloor;
    const double a0 = 0.5 * s * (1 - af) * (1 - af);
    const double bf = b - bCeil + 1;
    const double am = 0.5 * s * bf * bf;
    row[ai] += static_cast<float>(d * a0);
    if (bi == ai + 2) {
      row[ai + 1] += static_cast<float>(d * (1 - a0 - am));
    } else {
      const double a1 = s * (1.5 - af);
      row[ai + 1] += static_cast<float>(d * (a1 - a0));
      for (std::size_t xi = ai + 2; xi + 1 < bi; ++xi) row[xi] += static_cast<float>(d * s);
      const double a2 = a1 + static_cast<double>(bi - ai - 3) * s;
      row[bi - 1] += static_cast<float>(d * (1 - a2 - am));
    }
    row[bi] += static_cast<float>(d * am);
  }
}

void InkFill::takeEdges(std::vector<Edge>& out) {
  out.insert(out.end(), edges_.begin(), edges_.end());
  edges_.clear();
}

void InkFill::fill(QImage& image, QColor color, int times) {
  fill(image, color, times, edges_, 0, image.height());
  edges_.clear();
}

void InkFill::fill(QImage& image, QColor color, int times, std::span<const Edge> edges, int rowLow,
                   int rowHigh) {
  if (edges.empty()) return;
  double minX = edges[0].x0, maxX = minX, minY = edges[0].y0, maxY = minY;
  for (const Edge& e : edges) {
    minX = std::min({minX, e.x0, e.x1});
    maxX = std::max({maxX, e.x0, e.x1});
    minY = std::min({minY, e.y0, e.y1});
    maxY = std::max({maxY, e.y0, e.y1});
  }
  // Clamped before rounding: an area far off the picture has no pixels to round to.
  const auto pixel = [](double v, double limit) {
    return static_cast<int>(!(v > 0) ? 0 : std::min(v, limit));
  };
  const int left = pixel(std::floor(minX), image.width()),
            top = pixel(std::floor(minY), image.height());
  const int right = pixel(std::ceil(maxX), image.width()),
            bottom = pixel(std::ceil(maxY), image.height());
  // The rows of the area that lie in the band, counted from the area's top.
  const int low = std::max(rowLow, top) - top, high = std::min(rowHigh, bottom) - top;
  if (!(right > left && bottom > top) || low >= high) return;
  const int width = right - left, height = bottom - top;
  const auto stride = static_cast<std::size_t>(width) + 2;
  // Every cell written is read and cleared again below, so the buffer stays zero between fills.
  if (cover_.size() < stride * static_cast<std::size_t>(height))
    cover_.resize(stride * static_cast<std::size_t>(height), 0.0f);
  rows_.assign(static_cast<std::size_t>(height), {stride, 0});
  for (const Edge& e : edges) accumulate(e, left, top, width, height, low, high);

  const QRgb* shades = shadesOf(qRgba(color.red(), color.green(), color.blue(), 255));
  const std::uint8_t* heavier = times > 1 ? heavierTable(times) : nullptr;
  auto* bits = pixelsOf(image);
  const auto bytesPerLine = static_cast<std::size_t>(image.bytesPerLine());
  for (int y = low; y < high; ++y) {
    float* row = cover_.data() + static_cast<std::size_t>(y) * stride;
    auto* pixels =
        reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(top + y) * bytesPerLine) + left;
    const auto [first, last] = rows_[static_cast<std::size_t>(y)];
    if (first > last) continue;
    // Past the last cell written the row's sum is back to what it was before the first: nothing.
    const int end = static_cast<int>(std::min(last, static_cast<std::size_t>(width) - 1));
    float sum = 0;
    for (int x = static_cast<int>(first); x <= end; ++x) {
      sum += row[x];
      const float c = std::min(std::fabs(sum), 1.0f);
      if (c < 1.0f / 512) continue;
      // NOLINTNEXTLINE(bugprone-incorrect-roundings): c lies in [0, 1], never negative
      int k = static_cast<int>(c * 255 + 0.5f);
      if (heavier) k = heavier[k];
      pixels[x] = over(shades, pixels[x], k);
    }
    std::fill(row + first, row + last + 1, 0.0f);
  }
}

}  // namespace kelvaro

namespace kelvaro {

namespace {

// 26.6 fixed point, and the 16.16 quotient a / b.
inline int fixed26(double v) { return static_cast<int>(v * 64.); }
inline int divide16(int a, int b) {
  if (std::abs(a) > 0x7fff) return static_cast<int>((static_cast<long long>(a) * 65536) / b);
  return (a * 65536) / b;
}

}  // namespace

ThinLines::ThinLines(QImage& image, QColor color)
    : bits_(reinterpret_cast<QRgb*>(pixelsOf(image))),
      perLine_(image.bytesPerLine() / 4),
      width_(image.width()),
      height_(image.height()),
      rowHigh_(image.height()),
      color_(qRgba(color.red(), color.green(), color.blue(), 255)),
      shades_(shadesOf(color_)) {}

inline void ThinLines::blend(QRgb& d, int coverage) const {
  if (coverage <= 0) return;
  if (times_ > 1) coverage = heavier_[static_cast<std::size_t>(coverage)];
  d = over(shades_, d, coverage);
}

inline void ThinLines::pixel(int x, int y, int coverage) {
  if (x < 0 || y < rowLow_ || x >= width_ || y >= rowHigh_) return;
  blend(bits_[y * perLine_ + x], coverage);
}

void ThinLines::polyline(const QPointF* p, int n) {
  if (n < 2) return;
  const bool closed = p[0] == p[n - 1];
  int caps = closed ? 0 : capBegin;
  for (int i = 0; i + 1 < n; ++i) {
    if (i + 2 == n && !closed) caps |= capEnd;
    segment(p[i], p[i + 1], caps);
    caps = 0;
  }
}

void ThinLines::segment(QPointF from, QPointF to, int caps) {
  // Nothing to draw far outside the picture, or where a coordinate is not a number; and no
  // fixed-point overflow.
  const double limit = 1 << 20, margin = 4;
  const double lowX = std::min(from.x(), to.x()), highX = std::max(from.x(), to.x());
  const double lowY = std::min(from.y(), to.y()), highY = std::max(from.y(), to.y());
  if (!(highX >= -margin && lowX <= width_ + margin && highY >= rowLow_ - margin &&
        lowY <= rowHigh_ + margin && lowX >= -limit && highX <= limit && lowY >= -limit &&
        highY <= limit))
    return;
  int x1 = fixed26(from.x()), y1 = fixed26(from.y()), x2 = fixed26(to.x()), y2 = fixed26(to.y());
  const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
  // Walk along the main axis (a); the other (b) is found at each step.
  if (steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  if (x1 == x2) return;
  const int inc = divide16(y2 - y1, x2 - x1);
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    caps = ((caps & capBegin) ? capEnd : 0) | ((caps & capEnd) ? capBegin : 0);
  }
  int b = (y1 - 32) * (1 << 10);
  b -= (((x1 & 63) - 32) * inc) >> 6;
  if (caps & capBegin) {
    x1 -= 32;
    b -= inc >> 1;
  }
  if (caps & capEnd) x2 += 32;
  int a = x1 >> 6;
  const int last = x2 >> 6;
  int alphaStart, alphaEnd;
  if (a == last) {
    alphaStart = x2 - x1;
    alphaEnd = 0;
  } else {
    alphaStart = 64 - (x1 & 63);
    alphaEnd = x2 & 63;
  }
  // Whether every pixel the segment can touch lies inside the picture.
  const int lowB = (std::min(y1, y2) >> 6) - 2, highB = (std::max(y1, y2) >> 6) + 2;
  const bool inside = steep ? a >= rowLow_ + 1 && last + 1 < rowHigh_ && lowB >= 0 && highB < width_
                            : a >= 1 && last + 1 < width_ && lowB >= rowLow_ && highB < rowHigh_;
  if (steep) {
    if (inside)
      walk<true, false>(a, last, b, inc, alphaStart, alphaEnd);
    else
      walk<true, true>(a, last, b, inc, alphaStart, alphaEnd);
  } else {
    if (inside)
      walk<false, false>(a, last, b, inc, alphaStart, alphaEnd);
    else
      walk<false, true>(a, last, b, inc, alphaStart, alphaEnd);
  }
}

template <bool steep, bool checked>
void ThinLines::walk(int a, int last, int b, int inc, int alphaStart, int alphaEnd) {
  const auto put = [&](int along, int share) {
    const auto alpha = static_cast<int>(static_cast<quint8>(b >> 8));
    const int across = b >> 16;
    const int c0 = (255 - alpha) * share >> 6, c1 = alpha * share >> 6;
    if constexpr (checked) {
      if (steep) {
        pixel(across, along, c0);
        pixel(across + 1, along, c1);
      } else {
        pixel(along, across, c0);
        pixel(along, across + 1, c1);
      }
    } else {
      QRgb* p = steep ? bits_ + along * perLine_ + across : bits_ + across * perLine_ + along;
      blend(p[0], c0);
      blend(p[steep ? 1 : perLine_], c1);
    }
  };
  put(a, alphaStart);
  b += inc;
  ++a;
  for (; a < last; ++a, b += inc) put(a, 64);
  if (alphaEnd) put(a, alphaEnd);
}

void ThinLines::setRows(int low, int high) {
  rowLow_ = std::max(low, 0);
  rowHigh_ = std::min(high, height_);
}

void ThinLines::setTimes(int times) {
  times_ = times;
  heavier_ = times > 1 ? heavierTable(times) : nullptr;
}

}  // namespace kelvaro

namespace kelvaro {

namespace {

// The pixels of a row whose centres lie in (from, to], a centre on a crossing counted to the
// right.
inline void fillSpan(QRgb* row, double from, double to, int w, QRgb c) {
  const int a = std::max(0, static_cast<int>(std::floor(std::max(from + 0.5, -1.0))));
  const int b = std::min(w, static_cast<int>(std::floor(std::min(to + 0.5, w + 1.0))));
  for (int x = a; x < b; ++x) row[x] = c;
}

// A polygon whose outline goes down once and up once (an atom's outline, a bond) crosses each
// row twice: it is filled row by row along its two sides, with the crossings the general fill
// finds, and without its table of edges. False, with nothing drawn, for any other polygon.
bool fillMonotone(QImage& image, QRgb c, const int* xy, int points, int rowLow, int rowHigh) {
  const auto yAt = [xy](int i) { return xy[2 * i + 1]; };
  const auto after = [points](int i) { return i + 1 == points ? 0 : i + 1; };
  const auto before = [points](int i) { return i == 0 ? points - 1 : i - 1; };
  int turns = 0, first = 0, last = 0, top = 0;
  for (int i = 0; i < points; ++i) {
    if (yAt(i) < yAt(top)) top = i;
    const int dy = yAt(after(i)) - yAt(i);
    if (dy == 0) continue;
    const int way = dy > 0 ? 1 : -1;
    if (first == 0)
      first = way;
    else if (way != last)
      ++turns;
    last = way;
  }
  if (first != 0 && last != first) ++turns;
  if (turns != 2) return false;
  int bottomY = yAt(0);
  for (int i = 1; i < points; ++i) bottomY = std::max(bottomY, yAt(i));
  const int w = image.width(), h = std::min(image.height(), rowHigh);
  const int from = std::max({yAt(top), rowLow, 0}), to = std::min(bottomY, h);
  // Each side's edge from corner i down to the next corner along it; the crossing is found from
  // the upper corner, as the general fill does.
  struct Side {
    int at;
    double x0, y0, slope;
  };
  const auto edge = [&](int i, int next) {
    const long long x0 = xy[2 * i], y0 = xy[2 * i + 1], x1 = xy[2 * next], y1 = xy[2 * next + 1];
    return Side{i, static_cast<double>(x0), static_cast<double>(y0),
                static_cast<double>(x1 - x0) / static_cast<double>(y1 - y0)};
  };
  Side ahead{top, 0, 0, 0}, back{top, 0, 0, 0};
  bool aheadSet = false, backSet = false;
  auto* bits = pixelsOf(image);
  const auto perLine = static_cast<std::size_t>(image.bytesPerLine());
  for (int y = from; y < to; ++y) {
    // The edge of each side whose rows take in y (its top <= y < its bottom): both sides go
    // down from the top corner, one along the corners and one back along them.
    while (yAt(after(ahead.at)) <= y) {
      ahead.at = after(ahead.at);
      aheadSet = false;
    }
    while (yAt(before(back.at)) <= y) {
      back.at = before(back.at);
      backSet = false;
    }
    if (!aheadSet) {
      ahead = edge(ahead.at, after(ahead.at));
      aheadSet = true;
    }
    if (!backSet) {
      back = edge(back.at, before(back.at));
      backSet = true;
    }
    const double xa = ahead.x0 + (y + 0.5 - ahead.y0) * ahead.slope;
    const double xb = back.x0 + (y + 0.5 - back.y0) * back.slope;
    auto* row = reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(y) * perLine);
    fillSpan(row, std::min(xa, xb), std::max(xa, xb), w, c);
  }
  return true;
}

}  // namespace

void fillIntegerPolygon(QImage& image, QColor color, const int* xy, int points, int rowLow,
                        int rowHigh) {
  if (fillMonotone(image, qRgba(color.red(), color.green(), color.blue(), 255), xy, points, rowLow,
                   rowHigh))
    return;
  struct Edge {
    int top, bottom;       // rows whose centres it crosses: top <= y < bottom
    double x0, y0, slope;  // a corner, and the change of x per row
    int winding;
  };
  thread_local std::vector<Edge> edges;
  thread_local std::vector<std::pair<double, int>> crossings;
  edges.clear();
  const int w = image.width(), h = std::min(image.height(), rowHigh);
  int top = h, bottom = 0;
  for (int i = 0; i < points; ++i) {
    const int j = i + 1 == points ? 0 : i + 1;
    long long x0 = xy[2 * i], y0 = xy[2 * i + 1], x1 = xy[2 * j], y1 = xy[2 * j + 1];
    if (y0 == y1) continue;
    int winding = 1;
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
      winding = -1;
    }
    // Row y's centre y + 0.5 lies in [y0, y1) for y0 <= y < y1 (integer corners).
    const auto first = static_cast<int>(std::max<long long>(y0, std::max(rowLow, 0)));
    const auto last = static_cast<int>(std::min<long long>(y1, h));
    if (first >= last) continue;
    const double slope = static_cast<double>(x1 - x0) / static_cast<double>(y1 - y0);
    edges.push_back(
        {first, last, static_cast<double>(x0), static_cast<double>(y0), slope, winding});
    top = std::min(top, first);
    bottom = std::max(bottom, last);
  }
  if (top >= bottom) return;
  // The edges by their first row, so that each row looks only at the edges that cross it.
  thread_local std::vector<int> firstAt, next, active;
  firstAt.assign(static_cast<std::size_t>(bottom - top), -1);
  next.resize(edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i) {
    int& head = firstAt[static_cast<std::size_t>(edges[i].top - top)];
    next[i] = head;
    head = static_cast<int>(i);
  }
  active.clear();
  const QRgb c = qRgba(color.red(), color.green(), color.blue(), 255);
  auto* bits = pixelsOf(image);
  const auto perLine = static_cast<std::size_t>(image.bytesPerLine());
  for (int y = top; y < bottom; ++y) {
    for (int i = firstAt[static_cast<std::size_t>(y - top)]; i >= 0;
         i = next[static_cast<std::size_t>(i)])
      active.push_back(i);
    crossings.clear();
    for (std::size_t k = 0; k < active.size();) {
      const Edge& e = edges[static_cast<std::size_t>(active[k])];
      if (y >= e.bottom) {
        active[k] = active.back();
        active.pop_back();
        continue;
      }
      // From the corner, not from the first row: the same crossing whichever rows are filled.
      crossings.emplace_back(e.x0 + (y + 0.5 - e.y0) * e.slope, e.winding);
      ++k;
    }
    // Two crossings, the row across a convex outline, are the common case.
    if (crossings.size() == 2) {
      if (crossings[1] < crossings[0]) std::swap(crossings[0], crossings[1]);
    } else {
      std::sort(crossings.begin(), crossings.end());
    }
    auto* row = reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(y) * perLine);
    int inside = 0;
    for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
      inside += crossings[k].second;
      if (inside == 0) continue;
      fillSpan(row, crossings[k].first, crossings[k + 1].first, w, c);
    }
  }
}

}  // namespace kelvaro

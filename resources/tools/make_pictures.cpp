// Draws the program's three pictures once; the results are committed next to resources.qrc.
// The atom types chart is drawn by the program's own ellipsoid routine, so it shows the four
// types exactly as the plot draws them.
//   cmake --build <build folder> --target make_pictures
//   QT_QPA_PLATFORM=offscreen <build folder>/resources/make_pictures <resources folder>

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "model/atomstyle.h"
#include "model/cell.h"
#include "model/module1.h"
#include "platform/qpainter_surface.h"
#include "render/ellipsoid.h"
#include "render/frame.h"

namespace {

const QColor ink(30, 30, 30);

// An ellipsoid seen along no principal axis: the outline, plus what each atom type adds.
void ellipsoid(QPainter& p, QPointF c, double rx, double ry, double angle, int type, QColor fill) {
  p.save();
  p.translate(c);
  p.rotate(angle);
  const QRectF box(-rx, -ry, 2 * rx, 2 * ry);
  QPen pen(ink, 1.4);
  p.setPen(pen);
  if (type == 1) {  // shaded: a lit sphere-like body
    QRadialGradient g(QPointF(-rx * 0.35, -ry * 0.4), std::max(rx, ry) * 1.3);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.55, fill);
    g.setColorAt(1, fill.darker(220));
    p.setBrush(g);
  } else {
    p.setBrush(Qt::white);
  }
  p.drawEllipse(box);
  p.setBrush(Qt::NoBrush);
  if (type == 2 || type == 3) {  // principal ellipses
    p.drawEllipse(QRectF(-rx, -ry * 0.3, 2 * rx, ry * 0.6));
    p.drawEllipse(QRectF(-rx * 0.35, -ry, rx * 0.7, 2 * ry));
    p.drawLine(QPointF(-rx, 0), QPointF(rx, 0));
  }
  if (type == 3) {  // quadrant: the octant nearest the viewer filled dark
    QPainterPath quarter;
    quarter.moveTo(0, 0);
    quarter.lineTo(rx, 0);
    quarter.arcTo(box, 0, 90);
    quarter.closeSubpath();
    p.setBrush(ink);
    p.drawPath(quarter);
    p.setBrush(Qt::NoBrush);
  }
  if (type == 4) {  // hollow: outline only, drawn with a second inner ring
    p.setPen(QPen(ink, 1.0, Qt::DotLine));
    p.drawEllipse(box.adjusted(rx * 0.25, ry * 0.25, -rx * 0.25, -ry * 0.25));
  }
  p.restore();
}

// The four atom types in the order of the Atom Styles dialog's buttons below the picture:
// hollow, principal, quadrant, shaded. One tilted ellipsoid in a cubic cell, drawn four times
// side by side in black lines on white, as a new atom of each type would be.
QImage kindChart() {
  using namespace Module1;
  constexpr int width = 318, height = 80;
  reset();
  for (Int i = 1; i <= 3; ++i) {
    a(i) = 10;
    a(i + 6) = 90;
  }
  unitcell();
  nsym = 1;
  for (Int i = 1; i <= 3; ++i) fs(i, i, 1) = 1;
  // Principal axes turned 35 degrees about the vertical, then 25 about the horizontal, so that
  // no axis points at the viewer; fractional components of unit vectors in the 10 Å cell.
  const double p = 35 * M_PI / 180, q = 25 * M_PI / 180;
  const double turn[3][3] = {{std::cos(p), 0, std::sin(p)},
                             {std::sin(p) * std::sin(q), std::cos(q), -std::cos(p) * std::sin(q)},
                             {-std::sin(p) * std::cos(q), std::sin(q), std::cos(p) * std::cos(q)}};
  const float radii[3] = {0.62f, 0.44f, 0.36f};
  const Int styles[4] = {styleHollow, stylePrincipal, styleQuadrant, styleShaded};
  natom = 4;
  for (Int n = 1; n <= 4; ++n) {
    chem(n) = "C" + std::to_string(n);
    kind(n) = encodeStyle(1, false, styles[n - 1]);
    for (Int k = 1; k <= 3; ++k) {
      ev(k, n) = radii[k - 1];
      for (Int i = 1; i <= 3; ++i) pa(i, k, n) = static_cast<float>(turn[i - 1][k - 1] / 10);
    }
  }
  plainFrame();
  view = 0;
  stereo = 1;
  istereo = 1;
  autoscale = 0;
  scal1 = 36;  // pixels per Å

  QImage img(width, height, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    kelvaro::QPainterSurface g(&img);
    kelvaro::Vec3 viewer, origin;
    for (Int i = 1; i <= 3; ++i) viewer(i) = refv(i, 3) * 1000000;
    for (Int n = 1; n <= 4; ++n) {
      kelvaro::Vec3 centre;
      centre(1) = static_cast<float>((width / 8.0 * double(2 * n - 1) - width / 2.0) / scal1);
      drawatom(g, n, origin, centre, viewer, 1.5382f);
    }
  }
  return img;
}

// The product picture: an ellipsoid bonded to two neighbours.
QImage productPicture() {
  QImage img(64, 64, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(32, 34), QPointF(8, 54));
  p.drawLine(QPointF(32, 34), QPointF(57, 50));
  p.setPen(QPen(ink, 1.2));
  p.setBrush(QColor(200, 200, 200));
  p.drawEllipse(QPointF(8, 54), 6, 6);
  p.drawEllipse(QPointF(57, 50), 5, 6);
  ellipsoid(p, QPointF(32, 28), 18, 24, -30, 3, QColor(220, 60, 60));
  return img;
}

// The stereo alignment test pattern: two identical targets side by side, one per eye, with a
// centre divider, so the two projected images can be brought into register.
QImage stereoAlignment() {
  const int w = 800, h = 560;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(160, 160, 160), 1));
  for (int x = 0; x <= w; x += 40) p.drawLine(x, 0, x, h);
  for (int y = 0; y <= h; y += 40) p.drawLine(0, y, w, y);
  p.setPen(QPen(ink, 3));
  p.drawLine(w / 2, 0, w / 2, h);
  QFont f(QStringLiteral("Sans"));
  f.setPixelSize(28);
  f.setBold(true);
  p.setFont(f);
  for (int half = 0; half < 2; ++half) {
    const QPointF c(w / 4.0 + half * w / 2.0, h / 2.0);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    for (int r = 40; r <= 160; r += 40) p.drawEllipse(c, r, r);
    p.drawLine(QPointF(c.x() - 180, c.y()), QPointF(c.x() + 180, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 180), QPointF(c.x(), c.y() + 180));
    p.setPen(QPen(QColor(200, 40, 40), 4));
    p.drawLine(QPointF(c.x() - 12, c.y() - 12), QPointF(c.x() + 12, c.y() + 12));
    p.drawLine(QPointF(c.x() - 12, c.y() + 12), QPointF(c.x() + 12, c.y() - 12));
    p.setPen(ink);
    p.drawText(QRectF(c.x() - 100, 20, 200, 40), Qt::AlignCenter,
               half == 0 ? QStringLiteral("LEFT") : QStringLiteral("RIGHT"));
  }
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  bool ok = kindChart().save(dir + QStringLiteral("/kindjpg.jpg"), "JPG", 92);
  ok = productPicture().save(dir + QStringLiteral("/zorvel.png"), "PNG") && ok;
  ok = stereoAlignment().save(dir + QStringLiteral("/GeoWallAlignmentImage.png"), "PNG") && ok;
  return ok ? 0 : 1;
}

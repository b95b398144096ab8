// The plot drawn through the QPainter surface into pictures, checked as a person would look at
// them: where the atom is filled, that the background stays white, that lines and shading show.

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"
#include "platform/qpainter_surface.h"
#include "render/key.h"
#include "render/plot.h"
#include "render/rotation.h"
#include "support/recording_ui.h"

using namespace Module1;

namespace {

// One spherical atom of radius 0.3 Å at the origin of a 10 Å cubic cell, selected, with the
// given style.
void oneAtom(float style) {
  Module1::reset();
  for (Int i = 1; i <= 3; ++i) {
    a(i) = 10;
    a(i + 6) = 90;
    fs(i, i, 1) = 1;
  }
  unitcell();
  nsym = 1;
  natom = 1;
  chem(1) = "C1";
  kind(1) = style;
  for (Int k = 1; k <= 3; ++k) {
    ev(k, 1) = 0.3f;
    for (Int i = 1; i <= 3; ++i) pa(i, k, 1) = refv(i, k);
  }
  latom = 1;
  atomsid(1) = 1;
}

bool dark(QRgb p) { return qGray(p) < 128; }
bool whitePixel(QRgb p) { return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250; }

// The picture of the plot on a w x h image.
QImage plot(int w, int h, double pen = 1) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    kelvaro::QPainterSurface g(&image);
    g.setPenSize(pen);
    graph(g);
  }
  return image;
}

void keep(const QImage& image, const QString& name) {
  const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("render_%1.png").arg(name));
  image.save(path);
  qInfo("picture: %s", qPrintable(path));
}

// A line drawn with the pen into a white w x h picture; `direct` a picture the surface inks
// itself, else one the painter strokes.
QImage lineOn(int w, int h, double pen, QLineF line, bool direct) {
  QImage image(w, h, direct ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    kelvaro::QPainterSurface g(&image);
    g.setPenSize(pen);
    g.drawLine(line.x1(), line.y1(), line.x2(), line.y2());
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

// A polygon filled in a white w x h picture; `direct` a picture the surface fills itself, else
// one the painter fills.
QImage polygonOn(int w, int h, const QList<int>& xy, bool direct) {
  QImage image(w, h, direct ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    kelvaro::QPainterSurface g(&image);
    g.setColor({200, 30, 30});
    g.fillPolygon(std::span<const int>(xy.data(), static_cast<std::size_t>(xy.size())));
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestQPainterSurface : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Module1::reset();
    kelvaro::setUi(&ui_);
    ui_.plot = {};
  }
  void cleanup() { kelvaro::setUi(nullptr); }

  void styles_data() {
    QTest::addColumn<float>("style");
    QTest::addColumn<QString>("name");
    QTest::newRow("hollow") << 14.0f << "hollow";
    QTest::newRow("principal") << 12.0f << "principal";
    QTest::newRow("quadrant") << 13.0f << "quadrant";
    QTest::newRow("shaded") << 11.0f << "shaded";
    QTest::newRow("solid shaded") << 121.0f << "solid_shaded";
    QTest::newRow("outlined in colour") << 21.0f << "colour_outline";
  }

  void styles() {
    QFETCH(float, style);
    QFETCH(QString, name);
    oneAtom(style);
    const QImage image = plot(400, 300);
    keep(image, name);

    // One atom at the origin: scale 127.5 px per Å, radius 0.3 x 1.5382 Å = 58.8 px, centre at
    // (200, 150).
    const double cx = catom(4, 1), cy = catom(5, 1);
    QCOMPARE(cx, 200.0);
    QCOMPARE(cy, 150.0);
    const double r = 0.3 * 1.5382 * 127.5;

    int outsideNotWhite = 0, ringDark = 0, insideDark = 0, inside = 0, insideRed = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // Line coordinates name pixel centres: pixel (x, y) lies at (x, y) from the atom's.
        const double dist = std::hypot(x - cx, y - cy);
        if (dist > r + 4) outsideNotWhite += !whitePixel(p);
        if (dist < r - 4) {
          ++inside;
          insideDark += dark(p) && qRed(p) < 100;
          insideRed += qRed(p) > 200 && qGreen(p) < 120;
        }
      }
    for (int i = 0; i < 72; ++i) {
      const double t = i * M_PI / 36;
      ringDark += !whitePixel(image.pixel(int(std::lround(cx + r * std::cos(t))),
                                          int(std::lround(cy + r * std::sin(t)))));
    }
    QCOMPARE(outsideNotWhite, 0);  // the background stays white away from the atom
    QVERIFY(ringDark >= 70);       // the outline is drawn all round

    const double darkShare = double(insideDark) / inside;
    if (style == 14 || style == 21) QCOMPARE(insideDark, 0);  // nothing inside a hollow disc
    if (style == 12) QVERIFY(darkShare > 0.005 && darkShare < 0.05);  // two edge-on ellipses
    if (style == 11) QVERIFY(darkShare > 0.03);                       // shading lines
    if (style == 121) QVERIFY(double(insideRed) / inside > 0.8);      // filled in colour 2
    if (style == 21)
      QVERIFY(insideRed > 0 && double(insideRed) / inside < 0.1);  // white, red lines
  }

  void shadingDarkensTheFacingOctant() {
    oneAtom(12);
    const QImage principal = plot(400, 300);
    oneAtom(11);
    const QImage shaded = plot(400, 300);
    int more = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        more += dark(shaded.pixel(x, y)) && !dark(principal.pixel(x, y));
    QVERIFY(more > 100);
  }

  void aStructureWithBondsAndLabels() {
    // Three atoms in a bent chain with cylinder bonds, names and codes: a picture to look at.
    oneAtom(121);
    natom = 3;
    chem(2) = "O2";
    chem(3) = "N3";
    kind(2) = 11;
    kind(3) = 131;
    const float xyz[3][3] = {{0, 0, 0}, {0.14f, 0.03f, 0.02f}, {0.2f, 0.14f, -0.03f}};
    for (Int n = 1; n <= 3; ++n) {
      for (Int i = 1; i <= 3; ++i) pp(i, n) = xyz[n - 1][i - 1];
      for (Int k = 1; k <= 3; ++k) {
        ev(k, n) = 0.12f + 0.05f * static_cast<float>(k);
        for (Int i = 1; i <= 3; ++i) pa(i, k, n) = refv(i, k);
      }
      latom = n;
      atomsid(n) = n;
      kelvaro::Vec3 position;
      atomcoord(n, position);
      for (Int i = 1; i <= 3; ++i) atoms(i, n) = position(i);
    }
    // Turned so that the ellipsoids show their three principal ellipses, centred on the atoms.
    rotate(1, 0.5f);
    rotate(2, 0.4f);
    origin(0);
    nc = 1;
    const float bond[9] = {1, 3, 1, 3, 1.8f, 0.5f, 0.08f, 3, 4};
    for (Int j = 1; j <= 9; ++j) c(1, j) = bond[j - 1];
    ui_.plot.name = true;
    ui_.plot.code = true;
    const QImage image = plot(800, 600);
    keep(image, "structure");
    QCOMPARE(nbonds, 2);
    // The bonds are filled white with blue lines: blue pixels lie between the atoms.
    int blue = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const QRgb p = image.pixel(x, y);
        blue += qBlue(p) > 200 && qRed(p) < 120;
      }
    QVERIFY(blue > 50);

    // Four times the size: the same picture, text four times larger.
    const QImage large = plot(3200, 2400, 4);
    keep(large, "structure_large");
    int largeBlue = 0;
    for (int y = 0; y < 2400; y += 1)
      for (int x = 0; x < 3200; x += 1) {
        const QRgb p = large.pixel(x, y);
        largeBlue += qBlue(p) > 200 && qRed(p) < 120;
      }
    QVERIFY(largeBlue > 8 * blue);
  }

  void fontsFromAFamilyList() {
    const QString first = kelvaro::QPainterSurface::resolveFamily("Helvetica,Arial");
    QVERIFY(!first.isEmpty());
    const QString missing = kelvaro::QPainterSurface::resolveFamily("No Such Family,Nor This");
    QVERIFY(!missing.isEmpty());
    QCOMPARE(kelvaro::QPainterSurface::resolveFamily("No Such Family, DejaVu Serif"),
             QStringLiteral("DejaVu Serif"));

    // Pixel sizes: a picture four times larger has text four times larger.
    QImage small(200, 100, QImage::Format_RGB32), large(800, 400, QImage::Format_RGB32);
    kelvaro::QPainterSurface gs(&small), gl(&large);
    gs.setFontName("Helvetica,Arial");
    gl.setFontName("Helvetica,Arial");
    gs.setFontSize(15);
    gl.setFontSize(60);
    const double ratioWidth = gl.textWidth("C12 (155501)") / gs.textWidth("C12 (155501)");
    const double ratioHeight = gl.textHeight() / gs.textHeight();
    QVERIFY(std::fabs(ratioWidth - 4) < 0.2);
    QVERIFY(std::fabs(ratioHeight - 4) < 0.2);
  }

  void drawsInTheOrderOfTheCalls() {
    // A line batched before a fill lies under the fill; one after it lies on top.
    QImage image(100, 100, QImage::Format_RGB32);
    {
      kelvaro::QPainterSurface g(&image);
      g.setColor({255, 255, 255});
      g.fillRect(0, 0, 100, 100);
      g.setColor({0, 0, 0});
      g.setPenSize(3);
      g.drawLine(10, 30, 90, 30);
      g.drawLine(10, 70, 90, 70);
      g.drawLine(50, 50, std::nan(""), 10);  // not drawable: left out
      g.setColor({255, 51, 51});
      const int square[] = {0, 0, 100, 0, 100, 50, 0, 50};
      g.fillPolygon(square);
      g.setColor({0, 0, 0});
      g.drawLine(10, 40, 90, 40);
    }
    QCOMPARE(QColor(image.pixel(50, 30)), QColor(255, 51, 51));
    QVERIFY(dark(image.pixel(50, 40)));
    QVERIFY(dark(image.pixel(50, 70)));
  }

  // A line whose ends lie far past the picture (a view from close by) is drawn where it crosses
  // the picture as the painter draws the same line from just outside one edge to just outside the
  // other: none is lost, and nothing is written outside the picture.
  void linesReachingFarPastThePicture_data() {
    QTest::addColumn<double>("pen");
    QTest::addColumn<QLineF>("line");
    const QLineF shallow(-2e5, -59980, 2e5, 60020), steep(30, -1e7, 31, 1e7);
    const QLineF largest(-1.5e308, 24, 1.5e308, 24),
        diagonal(-1e12, -0.75e12 + 5, 1e12, 0.75e12 + 5);
    for (const double pen : {1.0, 3.0}) {
      const QByteArray p = pen == 1 ? " thin" : " wide";
      QTest::newRow(("shallow, ends 60 000 pixels away across" + p).constData()) << pen << shallow;
      QTest::newRow(("steep, ends ten million pixels away" + p).constData()) << pen << steep;
      QTest::newRow(("the largest numbers" + p).constData()) << pen << largest;
      QTest::newRow(("diagonal from far beyond the corners" + p).constData()) << pen << diagonal;
    }
  }
  void linesReachingFarPastThePicture() {
    QFETCH(double, pen);
    QFETCH(QLineF, line);
    const int w = 64, h = 48;
    // The same line between where it crosses lines 10 pixels outside the picture, worked in
    // long double so that the largest ends give a finite slope.
    const long double x1 = line.x1(), y1 = line.y1(), x2 = line.x2(), y2 = line.y2();
    QLineF nearby;
    if (std::fabs(x2 - x1) >= std::fabs(y2 - y1)) {
      const long double slope = (y2 - y1) / (x2 - x1);
      nearby =
          QLineF(-10, double(y1 + (-10 - x1) * slope), w + 10, double(y1 + (w + 10 - x1) * slope));
    } else {
      const long double slope = (x2 - x1) / (y2 - y1);
      nearby =
          QLineF(double(x1 + (-10 - y1) * slope), -10, double(x1 + (h + 10 - y1) * slope), h + 10);
    }
    const QImage drawn = lineOn(w, h, pen, line, true), expected = lineOn(w, h, pen, nearby, false);
    int inked = 0, differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
        if (qGray(b) < 192) ++inked;
        if (std::abs(qRed(a) - qRed(b)) > 64 || std::abs(qGreen(a) - qGreen(b)) > 64 ||
            std::abs(qBlue(a) - qBlue(b)) > 64)
          ++differing;
      }
    QVERIFY2(inked >= 40, qPrintable(QString::number(inked)));
    QVERIFY2(differing <= 2 + inked / 25,
             qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(inked)));
  }

  // A pen of no usable width (from a damaged setting) draws the 1-pixel line.
  void unusablePensDrawOnePixelWide() {
    const QLineF line(3.3, 7.1, 57.6, 40.2);
    const QImage thin = lineOn(64, 48, 1, line, true);
    for (const double pen : {double(INFINITY), double(NAN), 0.0, -2.0})
      QCOMPARE(lineOn(64, 48, pen, line, true), thin);
  }

  // Polygons partly or wholly off the picture, with corners far out, or of no area, are filled
  // as the painter fills them.
  void awkwardPolygonsFillAsThePainterDoes_data() {
    QTest::addColumn<QList<int>>("xy");
    QTest::newRow("across the left and bottom edges") << QList<int>{-20, 10, 30, 5, 40, 70};
    QTest::newRow("wholly left of the picture") << QList<int>{-50, 0, -10, 20, -30, 40};
    QTest::newRow("wholly below the picture") << QList<int>{5, 60, 50, 90, 20, 80};
    QTest::newRow("corners a million pixels out")
        << QList<int>{-1000000, -3, 1000000, 20, 30, 1000000};
    QTest::newRow("all corners at one point") << QList<int>{10, 10, 10, 10, 10, 10};
    QTest::newRow("corners on one line") << QList<int>{0, 0, 20, 15, 40, 30, 10, 7};
    QTest::newRow("crossing itself") << QList<int>{5, 5, 55, 40, 55, 5, 5, 40};
    QTest::newRow("wound twice") << QList<int>{5, 5, 50, 5, 50, 40, 5, 40,
                                               5, 5, 50, 5, 50, 40, 5, 40};
    // Outlines that go down once and up once, as atoms and bonds do, convex or not, with flat
    // tops and bottoms, begun anywhere.
    QTest::newRow("hexagon begun at its lowest corner")
        << QList<int>{31, 45, 56, 29, 54, 11, 29, 2, 6, 9, 4, 31};
    QTest::newRow("arrow with a notch, flat top and bottom")
        << QList<int>{30, 5, 50, 24, 30, 43, 5, 43, 20, 24, 5, 5};
    QTest::newRow("sliver reaching off the top") << QList<int>{10, -30, 12, -30, 60, 47, 59, 47};
  }
  void awkwardPolygonsFillAsThePainterDoes() {
    QFETCH(QList<int>, xy);
    const QImage drawn = polygonOn(64, 48, xy, true), expected = polygonOn(64, 48, xy, false);
    int differing = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) differing += drawn.pixel(x, y) != expected.pixel(x, y);
    // Ties where an edge passes exactly through pixel centres may go either way.
    QVERIFY2(differing <= 4, qPrintable(QString::number(differing)));
  }

  void printerPagesAndPicturesTakeTheirDeviceSize() {
    QImage image(640, 480, QImage::Format_RGB32);
    {
      kelvaro::QPainterSurface g(&image);
      QCOMPARE(g.width(), 640);
      QCOMPARE(g.height(), 480);
    }
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("page.pdf")));
    pdf.setResolution(300);
    oneAtom(11);
    int w = 0, h = 0;
    {
      kelvaro::QPainterSurface g(&pdf);
      w = g.width();
      h = g.height();
      key(g);
    }
    QVERIFY(w > 2000 && h > 2000);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("page.pdf"))).size() > 1000);
  }

 private:
  kelvaro::test::RecordingUi ui_;
};

QTEST_MAIN(TestQPainterSurface)
#include "test_qpainter_surface.moc"

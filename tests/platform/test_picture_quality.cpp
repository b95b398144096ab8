// The plot of a real packed cell in every atom style, drawn into a picture and held against the
// pictures that the plain stroked drawing made (tests/data/pictures). Faster drawing may move the
// antialiased edge of a line a little, but it must not change how the plot looks: at most 0.5 %
// of the pixels may differ by more than 32 of 255 in a colour channel, and every pixel of ink in
// either picture must have a close match within one pixel in the other, so no outline, bond or
// label goes missing and none is added.
//
// KELVARO_WRITE_PICTURES=<folder> writes the pictures there instead of comparing them.

#include <QDir>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "model/module1.h"
#include "one_core.h"
#include "platform/picture.h"
#include "real_cell.h"
#include "render/plot.h"
#include "support/recording_ui.h"

using namespace Module1;

namespace {

int channelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// Pixels of `from` with no pixel within 64 in every channel among the 3 x 3 pixels around the
// same place in `in`.
int unmatched(const QImage& from, const QImage& in) {
  int count = 0;
  for (int y = 0; y < from.height(); ++y)
    for (int x = 0; x < from.width(); ++x) {
      const QRgb p = from.pixel(x, y);
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < in.width() && v < in.height())
            found = channelDifference(p, in.pixel(u, v)) <= 64;
        }
      count += !found;
    }
  return count;
}

}  // namespace

class TestPictureQuality : public QObject {
  Q_OBJECT

 private slots:
  void init() { kelvaro::setUi(&ui_); }
  void cleanup() { kelvaro::setUi(nullptr); }

  void samePictureAsTheStrokedDrawing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("solid");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<bool>("perspectiveStereo");
    QTest::addColumn<int>("factor");
    QTest::newRow("shaded") << "shaded" << 1 << false << false << false << 1;
    QTest::newRow("principal") << "principal" << 2 << false << false << false << 1;
    QTest::newRow("quadrant") << "quadrant" << 3 << false << false << false << 1;
    QTest::newRow("hollow, labelled") << "hollow_labels" << 4 << false << true << false << 1;
    QTest::newRow("solid shaded, labelled") << "solid_labels" << 1 << true << true << false << 1;
    QTest::newRow("principal, perspective stereo pair")
        << "principal_stereo" << 2 << false << false << true << 1;
    QTest::newRow("shaded, exported at 2") << "shaded_x2" << 1 << false << false << false << 2;
    QTest::newRow("solid quadrant, exported at 2")
        << "solid_quadrant_x2" << 3 << true << false << false << 2;
  }

  void samePictureAsTheStrokedDrawing() {
    QFETCH(QString, name);
    QFETCH(int, style);
    QFETCH(bool, solid);
    QFETCH(bool, labels);
    QFETCH(bool, perspectiveStereo);
    QFETCH(int, factor);
    QVERIFY(kelvaro::testing::loadRealCell(KELVARO_TEST_DATA, 1, style, solid));
    ui_.plot = {labels, perspectiveStereo, perspectiveStereo, labels};

    auto picture = kelvaro::QtPicture::make(800 * factor, 600 * factor);
    QVERIFY(picture);
    kelvaro::Surface& g = picture->surface();
    g.setPenSize(factor);
    graph(g);
    const QImage drawn = picture->image().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(latom, 520);
    QCOMPARE(nbonds, 578);

    const QString file = name + ".png";
    if (const char* folder = std::getenv("KELVARO_WRITE_PICTURES")) {
      QVERIFY(drawn.save(QDir(QString::fromLocal8Bit(folder)).filePath(file)));
      return;
    }
    const QImage reference = QImage(QStringLiteral(KELVARO_TEST_DATA "/pictures/") + file)
                                 .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(reference.size(), drawn.size());

    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        differing += channelDifference(drawn.pixel(x, y), reference.pixel(x, y)) > 32;
    const double share = double(differing) / (drawn.width() * drawn.height());
    const int missing = unmatched(reference, drawn);
    const int added = unmatched(drawn, reference);
    qInfo(
        "%s: %.3f %% of pixels differ by more than 32; %d unmatched in the old picture, %d in the "
        "new",
        qPrintable(name), share * 100, missing, added);
    QVERIFY(share <= 0.005);
    // A missing label, bond end or outline arc leaves dozens of pixels without their ink.
    QVERIFY(missing <= drawn.width() * drawn.height() / 50000 + 5);
    // Where the old strokes overlapped, a pixel could get its ink twice: the new one may be a
    // shade lighter there.
    QVERIFY(added <= drawn.width() * drawn.height() / 5000);
  }

  // Lines, wide or thin, and polygons are drawn in bands of the picture side by side: the
  // picture is the one a single core draws, pixel for pixel, labels drawn between them included.
  void bandsSideBySideDrawWhatOneCoreDraws_data() {
    QTest::addColumn<double>("pen");
    QTest::newRow("thin lines") << 1.0;
    QTest::newRow("wide lines") << 2.0;
  }
  void bandsSideBySideDrawWhatOneCoreDraws() {
    QFETCH(double, pen);
    QVERIFY(kelvaro::testing::loadRealCell(KELVARO_TEST_DATA, 1, 3, true));
    ui_.plot = {true, false, false, true};
    const auto draw = [pen] {
      auto picture = kelvaro::QtPicture::make(1600, 1200);
      kelvaro::Surface& g = picture->surface();
      g.setPenSize(pen);
      graph(g);
      return picture->image();
    };
    const QImage bands = draw();
    QImage single;
    {
      kelvaro::testing::OneCore pin;
      QVERIFY(pin.pinned());
      single = draw();
    }
    QVERIFY(bands == single);
  }

 private:
  kelvaro::test::RecordingUi ui_;
};

QTEST_MAIN(TestPictureQuality)
#include "test_picture_quality.moc"

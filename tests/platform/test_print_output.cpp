// The Qt output: pictures that cannot be made or written, and the measure of printer pages.

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/picture.h"
#include "platform/printing.h"
#include "render/surface.h"

using namespace kelvaro;

namespace {

// Prints to the given PDF file without asking.
class PdfDialogs : public OutputDialogs {
public:
  QString file;
  bool pageSetup(QPrinter&) override { return true; }
  bool print(QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
  }
};

}  // namespace

class TestPrintOutput : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

private slots:
  void pictureTooLargeIsRefused_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("a huge window times five") << 160000 << 160000;
    QTest::newRow("just past the limit") << 16385 << 16384;
    QTest::newRow("no pixels") << 0 << 2400;
    QTest::newRow("negative") << -5 << 10;
  }
  void pictureTooLargeIsRefused() {
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY(QtPicture::make(width, height) == nullptr);
  }

  void pictureIsWhiteUntilDrawnAndSavedAsPng() {
    auto picture = QtPicture::make(40, 30);
    QVERIFY(picture != nullptr);
    Surface& g = picture->surface();
    QCOMPARE(g.width(), 40);
    g.setColor(Color{0, 0, 255});
    g.fillRect(0, 0, 10, 10);
    const QString file = dir.filePath("p.png");
    std::string error;
    QVERIFY(picture->savePng(file.toStdString(), error));
    QImage back(file);
    QCOMPARE(back.size(), QSize(40, 30));
    QCOMPARE(back.pixelColor(2, 2), QColor(0, 0, 255));
    QCOMPARE(back.pixelColor(30, 20), QColor(Qt::white));
    QVERIFY(!picture->savePng(dir.filePath("missing/p.png").toStdString(), error));
    QVERIFY(!error.empty());
  }

  void aLargePictureReadsBackPixelForPixel() {
    // Tall enough to be compressed in several bands: every colour and every row comes back.
    auto picture = QtPicture::make(333, 1000);
    QVERIFY(picture != nullptr);
    Surface& g = picture->surface();
    for (int i = 0; i < 50; ++i) {
      g.setColor(Color{static_cast<unsigned char>(i * 5), static_cast<unsigned char>(255 - i * 3),
                       static_cast<unsigned char>(i * 7 % 256)});
      g.setPenSize(1 + i % 3);
      g.drawLine(3 * i, 20 * i, 330 - 2 * i, 999 - 17 * i);
      const int wedge[] = {i * 6, i * 20, i * 6 + 40, i * 20 + 5, i * 6 + 10, i * 20 + 30};
      g.fillPolygon(wedge);
    }
    const QImage drawn = picture->image();
    const QString file = dir.filePath("large.png");
    std::string error;
    QVERIFY(picture->savePng(file.toStdString(), error));
    const QImage back(file);
    QCOMPARE(back.size(), drawn.size());
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
  }

  // Text pages measure in points, picture pages in the printer's dots.
  void pageSurfacesMeasure_data() {
    QTest::addColumn<bool>("points");
    QTest::newRow("points") << true;
    QTest::newRow("dots") << false;
  }
  void pageSurfacesMeasure() {
    QFETCH(bool, points);
    PdfDialogs dialogs;
    dialogs.file = dir.filePath(points ? "points.pdf" : "dots.pdf");
    QtOutput output(&dialogs);
    QPrinter letter;
    letter.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    const std::string settings = printerSettings(letter);
    PrintStart start = output.startPrint(settings, points ? PageUnits::Points : PageUnits::Device);
    QVERIFY(start.job != nullptr);
    QVERIFY(start.error.empty());
    const int w = start.job->page().width(), h = start.job->page().height();
    if (points) {
      QCOMPARE(w, 612 - 72);
      QCOMPARE(h, 792 - 72);
    } else {
      QVERIFY(w > 2000);  // full resolution: well above 72 dots an inch
      QVERIFY(qAbs(double(h) / w - 720.0 / 540.0) < 0.01);
    }
    std::string error;
    QVERIFY(start.job->finish(error));
    QVERIFY(QFile::exists(dialogs.file));
  }

  void printerThatCannotStartGivesAReason() {
    PdfDialogs dialogs;
    dialogs.file = dir.filePath("no/such/folder/x.pdf");
    QtOutput output(&dialogs);
    PrintStart start = output.startPrint("", PageUnits::Device);
    QVERIFY(start.job == nullptr);
    QCOMPARE(start.error, std::string("The printer could not be started."));
  }
};

QTEST_MAIN(TestPrintOutput)
#include "test_print_output.moc"

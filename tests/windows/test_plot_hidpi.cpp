// On a screen of two pixels a unit the plot window shows the plot at the screen's own pixels, as
// sharp as the painter draws it straight onto such a canvas, not a picture of half the pixels
// enlarged.

#include <QApplication>
#include <QPainter>
#include <QTest>

#include "platform/qpainter_surface.h"
#include "render/plot.h"
#include "test_plot_support.h"

using namespace plottest;

class PlotHiDpiTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

 private slots:
  void initTestCase() { start(ui, quits, output); }

  void thePlotHasTheScreensPixels() {
    loadStructure();
    Module1::scal3 = 1;
    Window1::ref().PushButtonGraph->click();
    settle();
    WindowGraph* g = WindowGraph::live();
    QVERIFY(g != nullptr);
    QCOMPARE(g->Canvas1->devicePixelRatioF(), 2.0);
    const QImage shown = g->Canvas1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), g->Canvas1->size() * 2);

    QImage direct(shown.size(), QImage::Format_RGB32);
    direct.setDevicePixelRatio(2);
    direct.fill(Qt::white);
    {
      QPainter p(&direct);
      kelvaro::QPainterSurface surface(p, g->Canvas1->width(), g->Canvas1->height());
      surface.setPenSize(Module1::scal3);
      Module1::graph(surface);
    }
    QVERIFY(inkShare(direct) > 0.001);
    qint64 differing = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb a = shown.pixel(x, y), b = direct.pixel(x, y);
        if (std::abs(qGray(a) - qGray(b)) > 32) ++differing;
      }
    QVERIFY2(differing <= qint64(shown.width()) * shown.height() / 1000,
             qPrintable(QString::number(differing)));
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  PlotHiDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_plot_hidpi.moc"

// Drag rotation on the plot and key canvases: which turns a drag makes, the redraw of the open
// views, and a canvas without size.

#include <QTest>
#include <cmath>

#include "model/selection.h"
#include "model/shell.h"
#include "platform/guard.h"
#include "render/plot.h"
#include "render/rotation.h"
#include "test_plot_support.h"
#include "windows/plot/dragrotation.h"

using namespace plottest;

namespace {

using Frame = Module1::Arr2<float, 3, 3>;

struct Turn {
  int axis;
  double angle;
};

// The frame the turns give when applied to `start` one after another.
Frame turned(const Frame& start, const std::vector<Turn>& turns) {
  const Frame keep = Module1::refv;
  Module1::refv = start;
  for (const Turn& t : turns) Module1::rotate(t.axis, static_cast<float>(t.angle));
  const Frame out = Module1::refv;
  Module1::refv = keep;
  return out;
}

bool sameFrame(const Frame& x, const Frame& y) {
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k)
      if (std::fabs(x(i, k) - y(i, k)) > 1e-6f) return false;
  return true;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Turn>)

class PlotDragTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  static void drag(QWidget* canvas, QPoint from, QPoint to, bool shift) {
    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::mousePress(canvas, Qt::LeftButton, mods, from);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
  }

 private slots:
  void initTestCase() { start(ui, quits, output); }

  void init() {
    loadStructure();
    Window1::ref().PushButtonGraph->click();
    WindowGraph::live()->resize(800, 600);
    QTRY_COMPARE(WindowGraph::live()->size(), QSize(800, 600));
    settle();
  }

  // On the 800 x 600 window the canvas is 800 x 560 (the design layout).
  void dragTurnsTheReferenceVectors_data() {
    const double q = 3.141592653589793 * 0.5;
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<std::vector<Turn>>("turns");
    QTest::newRow("right a quarter of the width")
        << QPoint(100, 100) << QPoint(300, 100) << false << std::vector<Turn>{{2, 200.0 / 800 * q}};
    QTest::newRow("up") << QPoint(100, 300) << QPoint(100, 160) << false
                        << std::vector<Turn>{{1, 140.0 / 560 * q}};
    QTest::newRow("down") << QPoint(100, 160) << QPoint(100, 300) << false
                          << std::vector<Turn>{{1, -140.0 / 560 * q}};
    QTest::newRow("diagonal: axis 2 first")
        << QPoint(100, 100) << QPoint(500, 380) << false
        << std::vector<Turn>{{2, 400.0 / 800 * q}, {1, -280.0 / 560 * q}};
    QTest::newRow("click") << QPoint(50, 50) << QPoint(50, 50) << false << std::vector<Turn>{};
    QTest::newRow("shift right, upper half") << QPoint(100, 100) << QPoint(300, 100) << true
                                             << std::vector<Turn>{{3, 200.0 / 800 * q}, {3, 0.0}};
    QTest::newRow("shift right, lower half") << QPoint(100, 400) << QPoint(300, 400) << true
                                             << std::vector<Turn>{{3, -200.0 / 800 * q}, {3, 0.0}};
    QTest::newRow("shift right on the middle line")
        << QPoint(100, 280) << QPoint(300, 280) << true
        << std::vector<Turn>{{3, -200.0 / 800 * q}, {3, 0.0}};
    QTest::newRow("shift down, right half") << QPoint(600, 100) << QPoint(600, 240) << true
                                            << std::vector<Turn>{{3, 0.0}, {3, 140.0 / 560 * q}};
    QTest::newRow("shift down, left half") << QPoint(100, 100) << QPoint(100, 240) << true
                                           << std::vector<Turn>{{3, 0.0}, {3, -140.0 / 560 * q}};
    QTest::newRow("shift up, left half") << QPoint(100, 240) << QPoint(100, 100) << true
                                         << std::vector<Turn>{{3, 0.0}, {3, 140.0 / 560 * q}};
    QTest::newRow("release outside the canvas") << QPoint(700, 100) << QPoint(-900, 100) << false
                                                << std::vector<Turn>{{2, -1600.0 / 800 * q}};
  }
  void dragTurnsTheReferenceVectors() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, shift);
    QFETCH(std::vector<Turn>, turns);
    const Frame before = Module1::refv;
    drag(WindowGraph::live()->Canvas1, from, to, shift);
    QVERIFY(sameFrame(Module1::refv, turned(before, turns)));
    QCOMPARE(Module1::downx, Module1::Int(from.x()));
    QCOMPARE(Module1::downz, shift);
  }

  // A quarter of the width is pi/8 about the screen vertical: vector 2 stays, 1 and 3 mix.
  void quarterWidthIsAnEighthOfPiAboutAxis2() {
    const Frame before = Module1::refv;
    drag(WindowGraph::live()->Canvas1, {100, 100}, {300, 100}, false);
    const double c = std::cos(3.141592653589793 / 8), s = std::sin(3.141592653589793 / 8);
    for (int i = 1; i <= 3; ++i) {
      QVERIFY(std::fabs(Module1::refv(i, 2) - before(i, 2)) < 1e-6);
      QVERIFY(std::fabs(Module1::refv(i, 1) - (c * before(i, 1) + s * before(i, 3))) < 1e-5);
      QVERIFY(std::fabs(Module1::refv(i, 3) - (c * before(i, 3) - s * before(i, 1))) < 1e-5);
    }
  }

  void dragOnTheKeyTurnsThePlotAndRedrawsEveryOpenView() {
    WindowKey::Show();
    settle();
    const QImage plotBefore = WindowGraph::live()->Canvas1->grab().toImage();
    const Frame before = Module1::refv;
    auto* keyCanvas = WindowKey::live()->Canvas1;
    drag(keyCanvas, {10, 100}, {10 + keyCanvas->width() / 2, 100}, false);
    QVERIFY(sameFrame(Module1::refv, turned(before, {{2, 3.141592653589793 / 4}})));
    QVERIFY(WindowGraph::live()->Canvas1->grab().toImage() != plotBefore);
  }

  // Each window's own handlers measure the drag on its own canvas: half the key canvas's width
  // is a quarter of pi, a quarter of the plot canvas's an eighth.
  void windowHandlersMeasureOnTheirOwnCanvas() {
    WindowKey::Show();
    settle();
    WindowGraph* g = WindowGraph::live();
    WindowKey* k = WindowKey::live();
    const double pi = 3.141592653589793;
    Frame before = Module1::refv;
    QVERIFY(k->Canvas1_MouseDown(0, 10, false));
    k->Canvas1_MouseUp(k->Canvas1->width() / 2, 10);
    QVERIFY(sameFrame(Module1::refv, turned(before, {{2, pi / 4}})));
    before = Module1::refv;
    QVERIFY(g->Canvas1_MouseDown(100, 10, true));
    g->Canvas1_MouseUp(100 + g->Canvas1->width() / 4, 10);
    QVERIFY(sameFrame(Module1::refv, turned(before, {{3, pi / 8}, {3, 0.0}})));
  }

  // Past the capacity of the bond list the message comes once for the plot as it stands, not
  // at every drawing: repaints, a resize and drags redraw the same bonds.
  void aFullBondListIsSaidOnceNotAtEveryDrawing() {
    // Every image of the fixture's five atoms in eight cells, each bonded to every other.
    Module1::quest = "Choose";
    Module1::ar(1) = 155501;
    Module1::ar(2) = 566604;
    Module1::runstore();
    QVERIFY(Module1::latom > 50);
    Module1::nc = 1;
    const float row[9] = {1, 5, 1, 5, 100, 0, 0.01f, 1, 4};
    for (int j = 1; j <= 9; ++j) Module1::c(1, j) = row[j - 1];
    ui.messages.clear();
    WindowGraph* g = WindowGraph::live();
    int drawings = 0;
    const auto drawn = [&] {
      settle();
      if (Module1::scal1 != -1) ++drawings;
      Module1::scal1 = -1;  // no drawing gives it: the next one shows itself
    };
    Module1::redrawOpenViews();
    drawn();
    QCOMPARE(ui.messages, std::vector<std::string>{Module1::msgTooManyBonds});
    for (int k = 0; k < 3; ++k) {
      kelvaro::newDrawingRequest();
      g->Canvas1->repaint();
      drawn();
    }
    g->resize(700, 500);
    drawn();
    drag(g->Canvas1, {100, 100}, {300, 200}, false);
    drawn();
    drag(g->Canvas1, {100, 100}, {300, 200}, true);
    drawn();
    QCOMPARE(drawings, 7);
    QCOMPARE(ui.messages.size(), std::size_t(1));
  }

  void canvasWithoutSizeTurnsNothing() {
    const Frame before = Module1::refv;
    kelvaro::dragPress(10, 10, false);
    kelvaro::dragRelease(50, 60, 0, 0);
    QVERIFY(sameFrame(Module1::refv, before));
    kelvaro::dragPress(10, 10, true);
    kelvaro::dragRelease(50, 60, 0, 300);
    for (int i = 1; i <= 3; ++i)
      for (int k = 1; k <= 3; ++k) QVERIFY(std::isfinite(Module1::refv(i, k)));
    // The minimum window height leaves a canvas 0 high: a vertical drag there turns nothing.
    WindowGraph::live()->resize(300, 64);
    QTRY_COMPARE(WindowGraph::live()->Canvas1->height(), 0);
    const Frame low = Module1::refv;
    kelvaro::dragPress(10, 0, false);
    kelvaro::dragRelease(10, -40, WindowGraph::live()->Canvas1->width(), 0);
    QVERIFY(sameFrame(Module1::refv, low));
  }

  void cleanupTestCase() {
    Module1::closeallwindows();
    kelvaro::setOutput(nullptr);
  }
};

QTEST_MAIN(PlotDragTest)
#include "test_plot_drag.moc"

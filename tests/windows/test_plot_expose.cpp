// The plot window keeps the picture it drew: a repaint that only exposes the canvas again shows
// that picture without drawing the plot anew; a drawing request, a command, an option, Graph or
// a new size draws it again.

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "model/shell.h"
#include "platform/guard.h"
#include "render/rotation.h"
#include "test_plot_support.h"

using namespace plottest;

class PlotExposeTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  // Every drawing of the plot sets the scale anew; a value no drawing gives shows that none ran.
  static constexpr float notDrawn = -12345;
  static bool drewSince() { return Module1::scal1 != notDrawn; }

 private slots:
  void initTestCase() { start(ui, quits, output); }

  void init() {
    loadStructure();
    Module1::scal3 = 1;
    Window1::ref().PushButtonGraph->click();
    settle();
  }

  void exposingShowsTheKeptPicture() {
    WindowGraph* g = WindowGraph::live();
    QVERIFY(g != nullptr);
    const QImage first = g->Canvas1->grab().toImage();
    QVERIFY(inkShare(first) > 0.001);

    Module1::scal1 = notDrawn;
    g->Canvas1->repaint();
    g->hide();
    g->show();
    settle();
    const QImage again = g->Canvas1->grab().toImage();
    QVERIFY(!drewSince());
    QCOMPARE(again, first);
  }

  void requestsOptionsGraphAndSizeDrawAgain() {
    WindowGraph* g = WindowGraph::live();
    QVERIFY(g != nullptr);
    const auto drawsOn = [&](const std::function<void()>& change) {
      Module1::scal1 = notDrawn;
      change();
      g->Canvas1->repaint();
      return drewSince();
    };
    QVERIFY(drawsOn([] { Module1::redrawOpenViews(); }));
    QVERIFY(drawsOn([] { kelvaro::newDrawingRequest(); }));
    QVERIFY(drawsOn([&] { g->CheckBox1->setChecked(true); }));
    QVERIFY(drawsOn([&] { g->PushButton1->click(); }));
    QVERIFY(drawsOn([&] { g->resize(700, 500); }));
    QVERIFY(drawsOn([] { Module1::scal3 = 2; }));
    QVERIFY(!drawsOn([] {}));

    // The turned view shows at once.
    const QImage before = g->Canvas1->grab().toImage();
    Module1::rotate(2, 0.6f);
    Module1::redrawOpenViews();
    QVERIFY(g->Canvas1->grab().toImage() != before);
  }

  // Some commands change the structure or the view without asking the views to redraw (closing
  // the Thermal Parameters window, deleting a bond instruction): the next expose shows the plot
  // as it now is, not the picture kept from before. Showing a message changes nothing.
  void anExposeAfterACommandShowsThePlotAsItNowIs() {
    WindowGraph* g = WindowGraph::live();
    QVERIFY(g != nullptr);
    const QImage before = g->Canvas1->grab().toImage();
    QPushButton button;
    kelvaro::KWindow::connectPressed(&button, [] { Module1::rotate(2, 0.6f); });
    button.click();
    Module1::scal1 = notDrawn;
    g->Canvas1->repaint();
    QVERIFY(drewSince());
    QVERIFY(g->Canvas1->grab().toImage() != before);

    Module1::scal1 = notDrawn;
    kelvaro::guarded([] {}, false);
    g->Canvas1->repaint();
    QVERIFY(!drewSince());
  }
};

QTEST_MAIN(PlotExposeTest)
#include "test_plot_expose.moc"

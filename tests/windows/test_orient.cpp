// The Orient window and Orient by Vectors: opening and closing, Rotate, the sign arrow, the
// origin field, Best Plane, the preview's options and drag, and the redraw of every open view
// after each change of the view.

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>

#include "model/designator.h"
#include "render/rotation.h"
#include "test_plot_support.h"
#include "windows/orientation/WindowOrient.h"
#include "windows/orientation/WindowVector.h"
#include "windows/orientation/orientationwindows.h"

using namespace plottest;

namespace {

using Frame = Module1::Arr2<float, 3, 3>;
constexpr double pi = 3.141592653589793;

// The frame that `turns` (axis, radians) give, one after another, from `start`.
Frame turned(const Frame& start, std::initializer_list<std::pair<int, double>> turns) {
  const Frame keep = Module1::refv;
  Module1::refv = start;
  for (const auto& [axis, angle] : turns) Module1::rotate(axis, static_cast<float>(angle));
  const Frame out = Module1::refv;
  Module1::refv = keep;
  return out;
}

bool near(const Frame& x, const Frame& y, double tolerance = 1e-6) {
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k)
      if (!(std::fabs(x(i, k) - y(i, k)) <= tolerance)) return false;
  return true;
}

bool finite(const Frame& f) {
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k)
      if (!std::isfinite(f(i, k))) return false;
  return true;
}

std::array<float, 3> origin() { return {Module1::orgn(1), Module1::orgn(2), Module1::orgn(3)}; }

std::array<float, 3> position(std::int64_t code) {
  kelvaro::Vec3 p;
  Module1::atomcoord(code, p);
  return {p(1), p(2), p(3)};
}

bool samePoint(const std::array<float, 3>& p, const std::array<float, 3>& q) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(p[static_cast<std::size_t>(i)] - q[static_cast<std::size_t>(i)]) > 1e-6f)
      return false;
  return true;
}

}  // namespace

class OrientTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  static WindowOrient& orient() { return *WindowOrient::live(); }

  static void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

  // The canvases of the plot, the key and the Orient window.
  static std::array<QWidget*, 3> views() {
    return {WindowGraph::live()->Canvas1, WindowKey::live()->Canvas1, orient().Canvas1};
  }

  // Opens the plot and the key beside the Orient window and watches the three canvases.
  static void watchEveryView(PaintCounter& paints) {
    WindowGraph::Show();
    WindowKey::Show();
    settle();
    for (QWidget* c : views()) paints.watch(c);
  }

 private slots:
  void initTestCase() {
    start(ui, quits, output);
    kelvaro::installOrientationWindows();
  }

  // The cubic fixture, its rectangle selected, and the Orient window opened by its command.
  void init() {
    Module1::closeallwindows();
    Module1::open(dataFile("orient_cubic.zrv"));
    ui.messages.clear();
    Window1::ref().PushButtonOrient->click();
    QVERIFY(WindowOrient::live() != nullptr);
    settle();
  }

  void cleanup() { QVERIFY(kelvaro::flagsMatchWindows()); }

  void opensFreshBesideTheMainWindowAndClosesThePlot() {
    // Opened without the command (as Quick Start opens it), it closes the plot itself.
    Module1::closeallwindows();
    Window1::ref().PushButtonGraph->click();
    QVERIFY(Module1::graphopen);
    WindowOrient::Show();
    QVERIFY(Module1::orientopen);
    QVERIFY(!Module1::graphopen);
    WindowOrient::Close();
    Module1::autoscale = 0;
    Window1::ref().PushButtonOrient->click();
    WindowOrient& w = orient();
    QCOMPARE(Module1::autoscale, Module1::Int(1));
    QCOMPARE(w.windowTitle(), QStringLiteral("Orient"));
    QCOMPARE(w.size(), QSize(800, 600));
    QCOMPARE(w.frameGeometry().topLeft(),
             Window1::ref().frameGeometry().topLeft() + QPoint(10, 80));
    QCOMPARE(w.TextField1->text(), QStringLiteral("0"));
    QCOMPARE(w.TextField2->text(), QStringLiteral("0"));
    QVERIFY(w.RadioButton3->isChecked());
    QVERIFY(w.CheckBox1->isChecked() && w.CheckBox2->isChecked() && w.CheckBox3->isChecked());
    QCOMPARE(w.arrowDirection(), 0);
    QVERIFY(w.PushButton1->isDefault());
    QCOMPARE(w.Canvas1->geometry(), QRect(0, 110, 800, 490));
    // Closing does not bring the plot back.
    w.PushButton2->click();
    QVERIFY(WindowOrient::live() == nullptr);
    QVERIFY(!Module1::orientopen && !Module1::graphopen);
  }

  void noSelectionNoWindow() {
    Module1::closeallwindows();
    Module1::latom = 0;
    Window1::ref().PushButtonOrient->click();
    QVERIFY(WindowOrient::live() == nullptr);
    QCOMPARE(ui.messages,
             std::vector<std::string>{" No atoms selected.  Use CHOOSE command first."});
  }

  void rotateTurnsByTheTypedAngle_data() {
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<int>("axisNumber");
    QTest::addColumn<double>("radians");
    QTest::newRow("5 about x") << "5"
                               << "RadioButton3" << 1 << double(0.08726646f);
    QTest::newRow("-30 about y") << "-30"
                                 << "RadioButton4" << 2 << -30 * 0.017453293;
    QTest::newRow("12.5 about z") << "12.5 degrees"
                                  << "RadioButton5" << 3 << 12.5 * 0.017453293;
    QTest::newRow("letters turn nothing") << "abc"
                                          << "RadioButton3" << 1 << 0.0;
    QTest::newRow("beyond any angle") << "1e300"
                                      << "RadioButton4" << 2 << 0.0;
  }
  void rotateTurnsByTheTypedAngle() {
    QFETCH(QString, degrees);
    QFETCH(QString, axis);
    QFETCH(int, axisNumber);
    QFETCH(double, radians);
    WindowOrient& w = orient();
    w.findChild<QRadioButton*>(axis)->setChecked(true);
    w.TextField1->setText(degrees);
    const Frame before = Module1::refv;
    press(w.PushButton1);
    QVERIFY(finite(Module1::refv));
    QVERIFY(near(Module1::refv, turned(before, {{axisNumber, radians}})));
  }

  void returnRepeatsTheTurnAndOppositeTurnsUndoIt() {
    WindowOrient& w = orient();
    const Frame start = Module1::refv;
    w.TextField1->setText("-30");
    press(w.PushButton1);
    w.TextField1->setText("30");
    press(w.PushButton1);
    QVERIFY(near(Module1::refv, start));
    // Rotate is the default button: Return in the degrees field presses it.
    w.TextField1->setText("10");
    w.TextField1->setFocus();
    QTest::keyClick(w.TextField1, Qt::Key_Return);
    QTest::keyClick(w.TextField1, Qt::Key_Return);
    QVERIFY(near(Module1::refv, turned(start, {{1, 10 * 0.017453293}, {1, 10 * 0.017453293}})));
  }

  void signArrowNegatesTheDegrees() {
    WindowOrient& w = orient();
    w.TextField1->setText("10");
    QTest::mouseClick(w.PopupArrow1, Qt::LeftButton);
    QCOMPARE(w.TextField1->text(), QStringLiteral("-10"));
    QCOMPARE(w.arrowDirection(), 1);
    QTest::mouseClick(w.PopupArrow1, Qt::LeftButton);
    QCOMPARE(w.TextField1->text(), QStringLiteral("10"));
    QCOMPARE(w.arrowDirection(), 0);
    w.TextField1->setText("-2.5");
    QTest::mouseClick(w.PopupArrow1, Qt::LeftButton);
    QCOMPARE(w.TextField1->text(), QStringLiteral("2.5"));
    w.TextField1->setText("");
    QTest::mouseClick(w.PopupArrow1, Qt::LeftButton);
    QCOMPARE(w.TextField1->text(), QStringLiteral("0"));
  }

  // The origin field applies with Rotate; what names no atom, or the centroid of nothing, keeps
  // the origin as it stood.
  void originField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<qint64>("atom");  // 0: the centroid of the rectangle, -1: kept
    QTest::newRow("atom 2.9 is atom 2") << "2.9" << true << qint64(2);
    QTest::newRow("a full code") << "355501" << true << qint64(3);
    QTest::newRow("0: the centroid") << "0" << true << qint64(0);
    QTest::newRow("empty: the centroid") << "" << true << qint64(0);
    QTest::newRow("no such atom") << "999" << true << qint64(-1);
    QTest::newRow("no such element") << "155502" << true << qint64(-1);
    QTest::newRow("negative") << "-4" << true << qint64(-1);
    QTest::newRow("centroid of nothing") << "0" << false << qint64(-1);
  }
  void originField() {
    QFETCH(QString, field);
    QFETCH(bool, selection);
    QFETCH(qint64, atom);
    if (!selection) Module1::latom = 0;  // as a file opened from the desktop can leave it
    const auto before = origin();
    orient().TextField2->setText(field);
    press(orient().PushButton1);
    const std::array<float, 3> expected = atom > 0    ? position(atom)
                                          : atom == 0 ? std::array<float, 3>{0.1f, 0.05f, 0}
                                                      : before;
    QVERIFY(samePoint(origin(), expected));
    QVERIFY(ui.messages.empty());
  }

  void bestPlaneLooksOntoTheRectangle() {
    WindowOrient& w = orient();
    press(w.PushButton3);
    // The long edge (a) horizontal, the normal (c) out of the screen, the centroid in the middle.
    QVERIFY(std::fabs(std::fabs(Module1::refv(1, 1)) - 0.1f) < 1e-6f);
    QVERIFY(std::fabs(std::fabs(Module1::refv(3, 3)) - 0.1f) < 1e-6f);
    QVERIFY(samePoint(origin(), {0.1f, 0.05f, 0}));
    QVERIFY(ui.messages.empty());
    w.TextField2->setText("355501");
    press(w.PushButton3);
    QVERIFY(samePoint(origin(), position(3)));
  }

  void bestPlaneWithTwoAtomsSaysSoOnce() {
    Module1::latom = 2;
    const Frame before = Module1::refv;
    const auto at = origin();
    press(orient().PushButton3);
    QCOMPARE(ui.messages, std::vector<std::string>{
                              " At least 3 atoms are needed to define a plane. Use CHOOSE first."});
    QVERIFY(near(Module1::refv, before, 0));
    QVERIFY(samePoint(origin(), at));
  }

  void previewOptionsReachTheStick() {
    WindowOrient& w = orient();
    QVERIFY(ui.orientOptions().cellVectors && ui.orientOptions().labels);
    w.TextField2->setText("2");
    w.CheckBox1->setChecked(false);
    QVERIFY(!ui.orientOptions().cellVectors);
    // A preview option also applies the origin field.
    QVERIFY(samePoint(origin(), position(2)));
    w.TextField2->setText("3");
    w.CheckBox2->setChecked(false);
    QVERIFY(!ui.orientOptions().labels);
    QVERIFY(samePoint(origin(), position(3)));
    // Names drawn or not: the preview differs.
    w.CheckBox2->setChecked(true);
    settle();
    const QImage labelled = w.Canvas1->grab().toImage();
    w.CheckBox2->setChecked(false);
    settle();
    QVERIFY(w.Canvas1->grab().toImage() != labelled);
  }

  void autoscaleBox() {
    WindowOrient& w = orient();
    w.CheckBox3->setChecked(false);
    QCOMPARE(Module1::autoscale, Module1::Int(0));
    w.CheckBox3->setChecked(true);
    QCOMPARE(Module1::autoscale, Module1::Int(1));
  }

  // The preview turns the view by the one drag routine of the plot and key canvases.
  void dragOnThePreview() {
    WindowOrient& w = orient();
    QCOMPARE(w.Canvas1->width(), 800);
    Frame before = Module1::refv;
    QTest::mousePress(w.Canvas1, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseRelease(w.Canvas1, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    QVERIFY(near(Module1::refv, turned(before, {{2, pi / 8}})));
    // Measured against the canvas as it is now.
    w.resize(500, 400);
    QTRY_COMPARE(w.Canvas1->geometry(), QRect(0, 110, 500, 290));
    before = Module1::refv;
    QTest::mousePress(w.Canvas1, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 50));
    QTest::mouseRelease(w.Canvas1, Qt::LeftButton, Qt::NoModifier, QPoint(225, 50));
    QVERIFY(near(Module1::refv, turned(before, {{3, 125.0 / 500 * pi / 2}, {3, 0.0}})));
    // A canvas with no height turns nothing up or down.
    w.resize(500, 80);
    QTRY_COMPARE(w.Canvas1->height(), 0);
    before = Module1::refv;
    QVERIFY(w.Canvas1_MouseDown(10, 0, false));
    w.Canvas1_MouseUp(10, 40);
    QVERIFY(near(Module1::refv, before, 0));
  }

  // Rotate, Best Plane, Vectors and a drag on the preview each repaint the plot, the key and
  // the preview, whichever are open.
  void everyTurnRedrawsEveryOpenView_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Rotate") << "rotate";
    QTest::newRow("Best Plane") << "plane";
    QTest::newRow("Vectors") << "vectors";
    QTest::newRow("drag on the preview") << "drag";
  }
  void everyTurnRedrawsEveryOpenView() {
    QFETCH(QString, action);
    WindowOrient& w = orient();
    PaintCounter paints;
    watchEveryView(paints);
    w.TextField1->setText("20");
    const Frame before = Module1::refv;
    if (action == "rotate") press(w.PushButton1);
    if (action == "plane") press(w.PushButton3);
    if (action == "vectors") {
      press(w.PushButton4);
      press(WindowVector::live()->PushButton1);
    }
    if (action == "drag") {
      QTest::mousePress(w.Canvas1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
      QTest::mouseRelease(w.Canvas1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
    }
    QVERIFY(!near(Module1::refv, before));
    for (QWidget* c : views()) QTRY_VERIFY(paints.of(c) > 0);
  }

  // Vectors and the two preview options apply the origin field: the views, whose perspective
  // and cell vectors stand at the origin, show the new one at once, also when the Vectors dialog
  // is then cancelled.
  void applyingTheOriginRedrawsEveryOpenView_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("Vectors, cancelled") << "vectors";
    QTest::newRow("Label atoms") << "labels";
    QTest::newRow("cell vectors") << "cell";
  }
  void applyingTheOriginRedrawsEveryOpenView() {
    QFETCH(QString, action);
    WindowOrient& w = orient();
    PaintCounter paints;
    watchEveryView(paints);
    w.TextField2->setText("4");
    if (action == "vectors") {
      press(w.PushButton4);
      press(WindowVector::live()->PushButton2);
    }
    if (action == "labels") w.CheckBox2->click();
    if (action == "cell") w.CheckBox1->click();
    QVERIFY(samePoint(origin(), position(4)));
    for (QWidget* c : views()) QTRY_VERIFY(paints.of(c) > 0);
  }

  void vectorsOpensBesideTheOrientWindow() {
    WindowOrient& w = orient();
    w.TextField2->setText("4");
    press(w.PushButton4);
    WindowVector* v = WindowVector::live();
    QVERIFY(v != nullptr && Module1::Vectoropen);
    QVERIFY(samePoint(origin(), position(4)));
    QCOMPARE(v->windowTitle(), QStringLiteral("Orient by Vectors"));
    QCOMPARE(v->size(), QSize(525, 350));
    const int screenRight = QGuiApplication::primaryScreen()->geometry().right() + 1;
    QCOMPARE(
        v->frameGeometry().left(),
        std::min(w.frameGeometry().left() + w.frameGeometry().width(), screenRight - v->width()));
    QCOMPARE(v->frameGeometry().top(), w.frameGeometry().top());
    QCOMPARE(v->TextField1->text() + v->TextField2->text() + v->TextField3->text() +
                 v->TextField4->text(),
             QStringLiteral("155501165501155501156501"));
    QVERIFY(v->RadioButton1->isChecked());
    // Closing the Orient window closes it.
    w.close();
    QVERIFY(WindowVector::live() == nullptr && !Module1::Vectoropen);
  }

  void vectorsOkSetsTheFrameAndCloses_data() {
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<QList<float>>("columns");
    QTest::newRow("Parallel") << true << QList<float>{0.1f, 0, 0, 0, -0.1f, 0, 0, 0, -0.1f};
    QTest::newRow("Perpendicular") << false << QList<float>{0.1f, 0, 0, 0, 0, -0.1f, 0, 0.1f, 0};
  }
  void vectorsOkSetsTheFrameAndCloses() {
    QFETCH(bool, parallel);
    QFETCH(QList<float>, columns);
    press(orient().PushButton4);
    WindowVector* v = WindowVector::live();
    (parallel ? v->RadioButton1 : v->RadioButton2)->setChecked(true);
    press(v->PushButton1);
    QVERIFY(WindowVector::live() == nullptr);
    for (int k = 1; k <= 3; ++k)
      for (int i = 1; i <= 3; ++i)
        QVERIFY(std::fabs(Module1::refv(i, k) - columns[3 * (k - 1) + i - 1]) < 1e-7f);
    QVERIFY(ui.messages.empty());
  }

  void vectorsRefusesAndStaysOpen() {
    press(orient().PushButton4);
    WindowVector* v = WindowVector::live();
    const Frame before = Module1::refv;
    v->TextField4->setText("165501");  // V = U
    press(v->PushButton1);
    v->TextField3->setText("1");  // the same vector under other codes
    press(v->PushButton1);
    v->TextField4->setText("1099");
    press(v->PushButton1);
    QCOMPARE(
        ui.messages,
        (std::vector<std::string>{
            "The two vectors must be different to define a plane.",
            "The two vectors must be different to define a plane.",
            "The code for Vector V terminus names no atom or symmetry element of the structure."}));
    QVERIFY(WindowVector::live() == v);
    QCOMPARE(v->TextField4->text(), QStringLiteral("1099"));
    QVERIFY(near(Module1::refv, before, 0));
    // Help leaves it open; Cancel closes it, changing nothing.
    press(v->PushButton3);
    QVERIFY(Module1::HelpADCopen && WindowVector::live() == v);
    press(v->PushButton2);
    QVERIFY(WindowVector::live() == nullptr);
    QVERIFY(near(Module1::refv, before, 0));
  }
};

QTEST_MAIN(OrientTest)
#include "test_orient.moc"

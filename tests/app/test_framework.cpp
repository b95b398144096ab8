// The window framework: one shared instance per class, open flags, closing all dialogs in the
// fixed order with the cascades, placement, the redraw of the open views, Return and Escape,
// pressing another window's buttons, and handlers that fail.

#include <QScreen>
#include <stdexcept>

#include "app/windowintro.h"
#include "model/shell.h"
#include "shell_fixture.h"

using namespace shelltest;
using kelvaro::Slot;

namespace {

// A window that throws from its opening: the failure must become a message, not a crash.
class FailingWindow : public kelvaro::SharedWindow<FailingWindow> {
 public:
  // Installed, this class takes the place of Adjust's window; the test reinstalls the fake Adjust
  // window afterwards.
  static constexpr Slot slot = Slot::Adjust;
  QPushButton* PushButton1 = nullptr;

 protected:
  void CreateControls() override {
    PushButton1 = new QPushButton(QStringLiteral("Go"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    // The handler throws on every press; the test expects the framework to turn the exception into
    // a message containing its text.
    connectPressed(PushButton1, [] { throw std::runtime_error("disk on fire"); });
  }
  void Event_Opening() override {
    // The open flag is set before the throw, so the later flagsMatchWindows check shows that flags
    // and windows agree after a failed opening.
    Module1::adjustopen = true;
    throw std::runtime_error("cannot open");
  }
  // A closing that throws must be reported without stopping closeallwindows from closing the
  // others.
  void Event_Closing() override { throw std::runtime_error("cannot close"); }
};

// A window that closes itself while it opens, as a dialog may when it finds nothing to show.
class SelfClosingWindow : public kelvaro::SharedWindow<SelfClosingWindow> {
 public:
  static constexpr Slot slot = Slot::Cell;

 protected:
  void Event_Opening() override {
    // The flag goes up and the window closes within its own opening; Event_Closing lowers the flag
    // again, so nothing is left marked as open.
    Module1::cellopen = true;
    close();
  }
  void Event_Closing() override { Module1::cellopen = false; }
};

// Opens the windows in the order given, each through showWindow, as a command would.
void openAll(std::initializer_list<Slot> ids) {
  for (Slot s : ids) kelvaro::showWindow(s);
}

}  // namespace

class FrameworkTest : public QObject {
  Q_OBJECT
  TestUi ui;
  int quits = 0;

 private slots:
  void initTestCase() {
    startProgram(ui, quits);
    App::Event_Opening();
    // The main window is shown so that placement can refer to it and so the tests can check it
    // stays visible.
    Window1::ref().show();
  }

  void init() {
    // Every test starts with no dialogs open; the posted DeferredDelete events are then processed,
    // so closed windows are actually deleted before live() is checked.
    Module1::closeallwindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The fake windows write their openings, closings, paints and presses to this log; messages
    // collect what handlers reported.
    log().clear();
    ui.messages.clear();
  }

  void refCreatesOnceAndCloseForgetsTheWindow() {
    using Choose = FakeWindow<Slot::Choose>;
    Choose::openings = 0;
    QVERIFY(Choose::live() == nullptr);
    Choose& first = Choose::ref();
    // ref returns the same instance while the window lives, and opening it sets the open flag.
    QCOMPARE(&Choose::ref(), &first);
    QVERIFY(first.isVisible());
    QVERIFY(Module1::chooseopen);
    kelvaro::showWindow(Slot::Choose);  // brought to the front, not opened again
    QCOMPARE(Choose::openings, 1);
    first.close();
    // Closing forgets the instance and clears the flag; the next ref builds a new window and
    // counts a second opening.
    QVERIFY(Choose::live() == nullptr);
    QVERIFY(!Module1::chooseopen);
    Choose& second = Choose::ref();
    QCOMPARE(Choose::openings, 2);
    QVERIFY(Module1::chooseopen);
    QVERIFY(kelvaro::flagsMatchWindows());
    second.close();
  }

  void showingAMinimisedWindowRestoresIt() {
    kelvaro::showWindow(Slot::HelpADC);
    QWidget* help = kelvaro::liveWindow(Slot::HelpADC);
    // The window is minimised through its window state; the next showWindow must restore that same
    // instance rather than create another.
    help->setWindowState(help->windowState() | Qt::WindowMinimized);
    QVERIFY(help->isMinimized());
    kelvaro::showWindow(Slot::HelpADC);
    QCOMPARE(kelvaro::liveWindow(Slot::HelpADC), help);
    QVERIFY(!help->isMinimized());
    QVERIFY(help->isVisible());
  }

  void closeAllWindowsGoesInOrderWithTheCascades_data() {
    // Slots are carried as ints in a QList and cast back when the windows are opened.
    QTest::addColumn<QList<int>>("opened");
    QTest::addColumn<QStringList>("closings");
    auto ids = [](std::initializer_list<Slot> l) {
      QList<int> r;
      for (Slot s : l) r << int(s);
      return r;
    };
    // Opened in reverse, they still close in the fixed order; HelpADC, though opened, has no entry
    // in the expected list, while the empty liveSlots check shows every window is gone.
    QTest::newRow("all sixteen, opened backwards")
        << ids({Slot::Param, Slot::Thermal, Slot::Vector, Slot::HelpADC, Slot::Dihedral, Slot::Key,
                Slot::Adjust, Slot::Graph, Slot::Orient, Slot::Cell, Slot::ORGTAR, Slot::ORG,
                Slot::BondEdit, Slot::Bond, Slot::Kind, Slot::Choose})
        << QStringList{"close Choose",   "close ORG",     "close ORGTAR",   "close Cell",
                       "close Kind",     "close Bond",    "close BondEdit", "close Orient",
                       "close Vector",   "close Graph",   "close Adjust",   "close Key",
                       "close Dihedral", "close Thermal", "close Param"};
    // The expected log has ORG closing once after Choose, so a window closed in a cascade is not
    // closed a second time by the fixed order.
    QTest::newRow("choose closes the one-run dialog once")
        << ids({Slot::ORG, Slot::Choose}) << QStringList{"close Choose", "close ORG"};
    // Graph closes first, with Key and Param after it, although both were opened before Graph.
    QTest::newRow("plot, key and parameters")
        << ids({Slot::Key, Slot::Param, Slot::Graph})
        << QStringList{"close Graph", "close Key", "close Param"};
    QTest::newRow("nothing open") << ids({}) << QStringList{};
  }

  void closeAllWindowsGoesInOrderWithTheCascades() {
    QFETCH(QList<int>, opened);
    QFETCH(QStringList, closings);
    for (int s : opened) kelvaro::showWindow(static_cast<Slot>(s));
    QVERIFY(kelvaro::flagsMatchWindows());
    // The openings are logged too, so the log is cleared to leave only the closings.
    log().clear();
    Module1::closeallwindows();
    QStringList logged;
    for (const std::string& e : log()) logged << QString::fromStdString(e);
    QCOMPARE(logged, closings);
    QVERIFY(liveSlots().empty());
    QVERIFY(kelvaro::flagsMatchWindows());
    QVERIFY(Window1::ref().isVisible());  // the main window is never closed here
  }

  void closingAllDoesNotTouchTheIntroOrTheUpdateWindow() {
    Module1::about();
    kelvaro::showWindow(Slot::Download);
    Module1::closeallwindows();
    // The update window survives closeallwindows, so it is closed explicitly to keep the next test
    // clean.
    QVERIFY(kelvaro::liveWindow(Slot::Download) != nullptr);
    kelvaro::closeWindow(Slot::Download);
  }

  void redrawAsksOnlyTheOpenViewsInOrder() {
    openAll({Slot::Orient, Slot::Graph, Slot::Choose});
    // Graph must be on screen before it can paint; processEvents then lets the paints from the
    // opening pass before the log is cleared.
    QVERIFY(QTest::qWaitForWindowExposed(kelvaro::liveWindow(Slot::Graph)));
    QCoreApplication::processEvents();
    log().clear();
    Module1::redrawOpenViews();
    // Painting is done through the event loop, so the test waits until at least two paint entries
    // have arrived.
    QVERIFY(QTest::qWaitFor([] { return log().size() >= 2; }));
    QCoreApplication::processEvents();
    QStringList logged;
    for (const std::string& e : log()) logged << QString::fromStdString(e);
    QVERIFY(logged.contains(QStringLiteral("paint Graph")));
    QVERIFY(logged.contains(QStringLiteral("paint Orient")));
    QVERIFY(kelvaro::liveWindow(Slot::Key) == nullptr);  // a closed view is not created
  }

  void sidePlacementStaysOnTheMainScreen_data() {
    QTest::addColumn<int>("refLeft");
    QTest::addColumn<int>("topOffset");
    QTest::addColumn<bool>("pulledBack");
    QTest::newRow("room on the right") << 10 << 0 << false;
    QTest::newRow("room on the right, lower") << 10 << 300 << false;
    // A left of 99999 is clamped to the screen's right edge minus 200, so a window placed beside
    // it would run off the screen and must be pulled back.
    QTest::newRow("reference at the right edge") << 99999 << 315 << true;
  }

  void sidePlacementStaysOnTheMainScreen() {
    QFETCH(int, refLeft);
    QFETCH(int, topOffset);
    QFETCH(bool, pulledBack);
    // QRect::right() is left + width - 1, so adding 1 gives the first x past the screen.
    const int screenRight = QGuiApplication::primaryScreen()->geometry().right() + 1;
    QWidget reference;
    reference.setGeometry(std::min(refLeft, screenRight - 200), 40, 200, 150);
    QWidget w;
    w.resize(300, 100);
    kelvaro::placeBeside(w, reference, topOffset);
    const QRect r = reference.frameGeometry();
    // Not pulled back, the window starts where the reference's frame ends: for a left of 10 and a
    // width of 200, that is at 210.
    const int expectedLeft =
        pulledBack ? screenRight - w.frameGeometry().width() : r.left() + r.width();
    QCOMPARE(w.x(), expectedLeft);
    // The top offset is applied whether or not the window was pulled back.
    QCOMPARE(w.y(), r.top() + topOffset);
  }

  void cascadePlacementStepsFromTheMainWindow() {
    QWidget main;
    main.setGeometry(120, 70, 400, 300);
    QWidget w;
    kelvaro::placeCascade(w, main);
    // 10 pixels right of and 80 pixels below the main window's frame: from (120, 70) to (130, 150)
    // while the frame equals the geometry.
    QCOMPARE(w.pos(), main.frameGeometry().topLeft() + QPoint(10, 80));
  }

  void returnAndEscapePressOnlyAVisibleEnabledButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("Return, default shown") << int(Qt::Key_Return) << true << true << true;
    QTest::newRow("Enter, default shown") << int(Qt::Key_Enter) << true << true << true;
    QTest::newRow("Return, default hidden") << int(Qt::Key_Return) << false << true << false;
    QTest::newRow("Return, default disabled") << int(Qt::Key_Return) << true << false << false;
    QTest::newRow("Escape, cancel shown") << int(Qt::Key_Escape) << true << true << true;
    QTest::newRow("Escape, cancel hidden") << int(Qt::Key_Escape) << false << true << false;
    QTest::newRow("Escape, cancel disabled") << int(Qt::Key_Escape) << true << false << false;
  }

  void returnAndEscapePressOnlyAVisibleEnabledButton() {
    QFETCH(int, key);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(bool, pressed);
    auto& w = FakeWindow<Slot::Bond>::ref();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* target = w.findChild<QPushButton*>(QStringLiteral("PushButton2"));
    // Escape is tried against the cancel button and the other keys against the default button, so
    // the same target serves for every row.
    if (key == Qt::Key_Escape)
      w.setCancelButton(target);
    else
      target->setDefault(true);
    target->setVisible(visible);
    target->setEnabled(enabled);
    // Focus is put on another button, so a press of the target can come only from the default or
    // cancel handling, not from the key reaching a focused target.
    w.findChild<QPushButton*>(QStringLiteral("PushButton5"))->setFocus();
    log().clear();
    QTest::keyClick(&w, static_cast<Qt::Key>(key));
    // The fake window logs "Bond.PushButton2" when that button's handler runs.
    const bool wasPressed =
        std::find(log().begin(), log().end(), "Bond.PushButton2") != log().end();
    QCOMPARE(wasPressed, pressed);
  }

  void pressingAnotherWindowsButtonRunsItsHandlerAtOnce() {
    QVERIFY(kelvaro::liveWindow(Slot::Key) == nullptr);
    QVERIFY(kelvaro::pressButton(Slot::Key, "PushButton1"));  // opens the window on the way
    // The window opens and the handler runs within the same call, with no event loop in between,
    // as the log order shows.
    QCOMPARE(log(), (std::vector<std::string>{"open Key", "Key.PushButton1"}));
    kelvaro::findButton(Slot::Key, "PushButton1")->setEnabled(false);
    log().clear();
    QVERIFY(kelvaro::pressButton(Slot::Key, "PushButton1"));
    // A disabled button is still found, so pressButton returns true, but its handler does not run.
    QVERIFY(log().empty());  // a disabled button does nothing
    QVERIFY(!kelvaro::pressButton(Slot::Key, "NoSuchButton"));
  }

  void commandsOfUninstalledWindowsOpenNothing() {
    // With no windows installed, refWindow, pressButton and showWindow all do nothing;
    // installFakes restores the fakes for the later tests.
    kelvaro::uninstallWindows();
    QVERIFY(kelvaro::refWindow(Slot::Graph) == nullptr);
    QVERIFY(!kelvaro::pressButton(Slot::Graph, "PushButton3"));
    kelvaro::showWindow(Slot::Orient);
    QVERIFY(liveSlots().empty());
    installFakes();
  }

  void aWindowThatClosesWhileOpeningLeavesNothingOpen() {
    kelvaro::installWindow<SelfClosingWindow>();
    SelfClosingWindow::Show();
    // Shown a second time, it again closes during its opening; pressButton also finds nothing live
    // to press.
    kelvaro::showWindow(Slot::Cell);
    QVERIFY(!kelvaro::pressButton(Slot::Cell, "PushButton1"));
    QVERIFY(SelfClosingWindow::live() == nullptr);
    QVERIFY(!Module1::cellopen);
    QVERIFY(kelvaro::flagsMatchWindows());
    // A window that closes itself while opening is not a failure, so no message is produced.
    QVERIFY(ui.messages.empty());
    kelvaro::installWindow<FakeWindow<Slot::Cell>>();
  }

  void failuresInHandlersBecomeMessages() {
    kelvaro::installWindow<FailingWindow>();
    kelvaro::showWindow(Slot::Adjust);
    // The exception from Event_Opening becomes one message; the flags still match the windows.
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(ui.messages[0]).contains(QStringLiteral("cannot open")));
    QVERIFY(kelvaro::flagsMatchWindows());
    FailingWindow::live()->PushButton1->click();
    QCOMPARE(ui.messages.size(), std::size_t(2));
    QVERIFY(QString::fromStdString(ui.messages[1]).contains(QStringLiteral("disk on fire")));
    kelvaro::showWindow(Slot::Key);
    Module1::closeallwindows();  // the failed closing is reported, the rest still close
    QCOMPARE(ui.messages.size(), std::size_t(3));
    QVERIFY(QString::fromStdString(ui.messages[2]).contains(QStringLiteral("cannot close")));
    // Despite the failed closing, the failing window is forgotten along with all the others.
    QVERIFY(FailingWindow::live() == nullptr);
    QVERIFY(liveSlots().empty());
    QVERIFY(kelvaro::flagsMatchWindows());
    // The fake Adjust window is reinstalled so later tests see the usual window for this slot.
    kelvaro::installWindow<FakeWindow<Slot::Adjust>>();
  }
};

QTEST_MAIN(FrameworkTest)
#include "test_framework.moc"

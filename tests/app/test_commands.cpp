// The main window's commands: Escape, resizing, Load (chosen, cancelled, refused), documents from
// the desktop, Graph and Orient without a selection, Bond, Key and Parameters.

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/windowintro.h"
#include "model/shell.h"
#include "shell_fixture.h"

using namespace shelltest;
using kelvaro::Slot;

// QTest runs the private slots below in the order they are declared: initTestCase once, then init
// and cleanup around every test. The Module1 model is not reset between tests, so later tests rely
// on earlier ones leaving two atoms loaded and latom at 0.
class CommandsTest : public QObject {
  Q_OBJECT
  TestUi ui;
  // Counts calls of the quit handler that startProgram installs.
  int quits = 0;

  // Turns the shared log into a QStringList so that QCOMPARE prints both lists when they differ.
  static QStringList logged() {
    QStringList r;
    for (const std::string& e : log()) r << QString::fromStdString(e);
    return r;
  }

  // Scripts one answer for the open-file dialog before the click, so Load receives that path. With
  // no answer scripted, the dialog counts as cancelled.
  void load(const char* fixture) {
    ui.openAnswers.push_back(dataFile(fixture));
    Window1::ref().PushButtonLoad->click();
  }

 private slots:
  void initTestCase() {
    startProgram(ui, quits);
    // A document handed over before the opening waits for it (the opening empties the model).
    App::Event_DocumentOpened(QString::fromStdString(dataFile("shell_two_atoms.zrv")));
    QCOMPARE(Module1::natom, Module1::Int(0));
    // Event_Opening loads the pending document, as the count going from 0 to 2 shows.
    App::Event_Opening();
    QCOMPARE(Module1::natom, Module1::Int(2));
    QCOMPARE(QString::fromStdString(Module1::filename), QStringLiteral("shell_two_atoms.zrv"));
    // Pressing the intro window's first button is what brings the main window up; the wait makes
    // sure it is active before any test sends keys.
    WindowIntro::live()->PushButton1->click();
    QVERIFY(QTest::qWaitForWindowActive(&Window1::ref()));
  }

  // Each test starts with only the main window open and with an empty log and message list.
  void init() {
    Module1::closeallwindows();
    log().clear();
    ui.messages.clear();
  }

  void cleanup() { QVERIFY(kelvaro::flagsMatchWindows()); }

  void tabGoesThroughTheButtonsInTheirOrder() {
    Window1& main = Window1::ref();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.PushButtonParameters->setFocus();
    QStringList order;
    // Sixteen presses starting from Parameters must arrive back at Parameters, so the focus chain
    // is one closed loop of fifteen widgets.
    for (int i = 0; i < 16; ++i) {
      order << QApplication::focusWidget()->objectName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order,
             QStringList(
                 {"PushButtonParameters", "PushButtonLoad", "ListBox1", "PushButtonInventory",
                  "PushButtonSave", "PushButtonDistances", "PushButtonAngles", "PushButtonChoose",
                  "PushButtonKind", "PushButtonBond", "PushButtonOrient", "PushButtonGraph",
                  "PushButtonPrint", "PushButtonQuick", "PushButtonKey", "PushButtonParameters"}));
  }

  // While Distances is hidden, Escape does nothing. Once it shows, Escape acts as a press on it,
  // which opens ORGTAR with quest set to "Distances".
  void escapePressesDistancesOnlyWhileItShows() {
    Window1& main = Window1::ref();
    main.PushButtonDistances->hide();
    main.PushButtonParameters->setFocus();
    QTest::keyClick(&main, Qt::Key_Escape);
    QVERIFY(logged().isEmpty());
    main.PushButtonDistances->show();
    QTest::keyClick(&main, Qt::Key_Escape);
    QCOMPARE(logged(), QStringList({"open ORGTAR"}));
    QCOMPARE(QString::fromStdString(Module1::quest), QStringLiteral("Distances"));
  }

  void resizingFollowsTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("design size") << QSize(800, 600);
    QTest::newRow("small") << QSize(400, 300);
    QTest::newRow("large") << QSize(1200, 900);
  }

  void resizingFollowsTheWindow() {
    QFETCH(QSize, size);
    Window1& main = Window1::ref();
    // The menu bar height is added so that the content area gets exactly the requested size.
    main.resize(size.width(), size.height() + main.menuBar()->height());
    QCOMPARE(main.content()->size(), size);
    // The list keeps 20 px on the left, 10 on the right, 64 on top and 16 below. Label1 moves by
    // the size's difference from the 800×600 design. At 1200×900 that gives a list of QRect(20,
    // 64, 1170, 820) and Label1 at (523, 321), while Key stays at (680, 32).
    QCOMPARE(main.ListBox1->geometry(), QRect(20, 64, size.width() - 30, size.height() - 80));
    QCOMPARE(main.Label1->pos(), QPoint(123 + size.width() - 800, 21 + size.height() - 600));
    QCOMPARE(main.PushButtonKey->pos(), QPoint(680, 32));
  }

  void loadCancelledClosesTheDialogsAndChangesNothingElse() {
    Window1& main = Window1::ref();
    // Inventory fills the list so that the comparison after the cancel has rows to compare.
    main.PushButtonInventory->click();
    const auto before = rows(main.ListBox1);
    kelvaro::showWindow(Slot::Choose);
    kelvaro::showWindow(Slot::Param);
    // Cleared after the two openings, so that only what Load does is left: the dialog is asked,
    // then Choose and Param close in that order.
    log().clear();
    main.PushButtonLoad->click();  // no answer scripted: cancelled
    QCOMPARE(logged(), QStringList({"open-file dialog", "close Choose", "close Param"}));
    QCOMPARE(Module1::natom, Module1::Int(2));
    QCOMPARE(rows(main.ListBox1), before);
    QVERIFY(ui.messages.empty());
  }

  void loadOfAFileThatIsNoStructureKeepsTheStructure() {
    Window1& main = Window1::ref();
    const auto before = rows(main.ListBox1);
    const std::string header = Module1::header;
    load("shell_not_structure.txt");
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QCOMPARE(ui.messages[0], std::string("The file does not appear to be a suitable format.") +
                                 Module1::CR + "Try using the Parameters command instead.");
    QCOMPARE(Module1::natom, Module1::Int(2));
    QCOMPARE(Module1::header, header);
    QCOMPARE(rows(main.ListBox1), before);
  }

  void documentFromTheDesktopLeavesTheDialogsOpen() {
    kelvaro::showWindow(Slot::Graph);
    kelvaro::showWindow(Slot::Kind);
    // Waiting for exposure and processing events lets the first paint happen before the log is
    // cleared. A later "paint Graph" therefore proves a repaint caused by the new document;
    // qWaitFor polls until it appears or times out.
    QVERIFY(QTest::qWaitForWindowExposed(kelvaro::liveWindow(Slot::Graph)));
    QCoreApplication::processEvents();
    log().clear();
    App::Event_DocumentOpened(QString::fromStdString(dataFile("shell_two_atoms.zrv")));
    QVERIFY(kelvaro::liveWindow(Slot::Graph) != nullptr);
    QVERIFY(kelvaro::liveWindow(Slot::Kind) != nullptr);
    QVERIFY(QTest::qWaitFor([] { return logged().contains(QStringLiteral("paint Graph")); }));
  }

  void graphAndOrientNeedSelectedAtoms_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Graph") << "PushButtonGraph";
    QTest::newRow("Orient") << "PushButtonOrient";
  }

  void graphAndOrientNeedSelectedAtoms() {
    QFETCH(QString, button);
    QCOMPARE(Module1::latom, Module1::Int(0));
    kelvaro::showWindow(Slot::Param);
    // Marker values: if they are unchanged, the command stopped before touching the shared state.
    Module1::quest = "before";
    Module1::autoscale = 0;
    log().clear();
    Window1::ref().findChild<QPushButton*>(button)->click();
    QCOMPARE(ui.messages,
             std::vector<std::string>{" No atoms selected.  Use CHOOSE command first."});
    QVERIFY(logged().isEmpty());  // nothing closed, nothing opened
    QVERIFY(kelvaro::liveWindow(Slot::Param) != nullptr);
    QCOMPARE(Module1::quest, std::string("before"));
    QCOMPARE(Module1::autoscale, Module1::Int(0));
  }

  void graphAndOrientWithASelection_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("autoscale");
    QTest::newRow("Graph") << "PushButtonGraph"
                           << "open Graph" << 0;
    QTest::newRow("Orient") << "PushButtonOrient"
                            << "open Orient" << 1;
  }

  void graphAndOrientWithASelection() {
    QFETCH(QString, button);
    QFETCH(QString, opened);
    QFETCH(int, autoscale);
    // Pretends that one atom is selected; it is set back to 0 at the end for the tests that expect
    // no selection.
    Module1::latom = 1;
    Module1::autoscale = 0;
    kelvaro::showWindow(Slot::Choose);
    log().clear();
    Window1::ref().findChild<QPushButton*>(button)->click();
    QCOMPARE(logged(), QStringList({"close Choose", opened}));
    // mid(10) drops "PushButton", so quest must be "Graph" or "Orient".
    QCOMPARE(QString::fromStdString(Module1::quest), button.mid(10));
    QCOMPARE(Module1::autoscale, Module1::Int(autoscale));
    Module1::latom = 0;
  }

  void bondWithInstructionsClosesTheOthers() {
    // With one instruction, Bond closes Kind and then opens. With none, Kind stays open and Bond's
    // PushButton2 is pressed right after the opening.
    Module1::nc = 1;
    kelvaro::showWindow(Slot::Kind);
    log().clear();
    Window1::ref().PushButtonBond->click();
    QCOMPARE(logged(), QStringList({"close Kind", "open Bond"}));
    Module1::nc = 0;
    Module1::closeallwindows();
    kelvaro::showWindow(Slot::Kind);
    log().clear();
    Window1::ref().PushButtonBond->click();
    QCOMPARE(logged(), QStringList({"open Bond", "Bond.PushButton2"}));
  }

  void keyLeavesTheOthersOpenAndOnlyComesToTheFront() {
    kelvaro::showWindow(Slot::Kind);
    log().clear();
    Window1::ref().PushButtonKey->click();
    // The second click logs nothing, so a Key window already open is not opened a second time.
    Window1::ref().PushButtonKey->click();
    QCOMPARE(logged(), QStringList({"open Key"}));
    QVERIFY(kelvaro::liveWindow(Slot::Kind) != nullptr);
  }

  void parametersReopensAFreshWindow() {
    kelvaro::showWindow(Slot::Param);
    Module1::translate = 0;
    log().clear();
    Window1::ref().PushButtonParameters->click();
    QCOMPARE(logged(), QStringList({"close Param", "open Param"}));
    // Parameters always replaces the window and sets translate to 1.
    QCOMPARE(Module1::translate, Module1::Int(1));
  }

  void saveWritesTheStructureWhereChosen() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.zrv"));
    ui.saveAnswers.push_back(path.toStdString());
    kelvaro::showWindow(Slot::Kind);
    QVERIFY(QTest::qWaitForWindowActive(kelvaro::liveWindow(Slot::Kind)));
    log().clear();
    // Ctrl+S sent to the Kind window saves the structure, and the name proposed is the file loaded
    // in initTestCase.
    QTest::keyClick(kelvaro::liveWindow(Slot::Kind), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ui.proposals, std::vector<std::string>{"shell_two_atoms.zrv"});
    QVERIFY(logged().isEmpty());  // Save leaves the dialogs open
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("Two-atom test structure"));
    QCOMPARE(lines.value(1), QStringLiteral("Cell parameters"));
    QVERIFY(ui.messages.empty());
  }

  void loadReplacesTheStructureAndListsItsInventory() {
    // Emptied first so that the checks below can only pass if Load filled the model and the list
    // again.
    Module1::natom = 0;
    Window1& main = Window1::ref();
    main.ListBox1->clear();
    load("shell_two_atoms.zrv");
    QVERIFY(ui.messages.empty());
    QCOMPARE(Module1::natom, Module1::Int(2));
    QCOMPARE(Module1::chem(2), std::string("O1"));
    QVERIFY(main.ListBox1->count() > 0);
  }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(CommandsTest)
#include "test_commands.moc"

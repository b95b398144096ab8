// The Choose dialog: how the main window and the Select menu open it, what each of its buttons
// opens and closes, Grow without selected atoms, Clear All, and its closing.

#include <QGroupBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "test_selection_support.h"

using namespace selectiontest;

class ChooseTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  plottest::ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  // Clicks the main window's Choose button and hands back the dialog that opened. qFatal ends the
  // whole run rather than failing one test, because every caller goes on to use the returned
  // reference.
  static WindowChoose& openChoose() {
    Window1::ref().PushButtonChoose->click();
    WindowChoose* w = WindowChoose::live();
    if (w == nullptr) qFatal("the Choose dialog did not open");
    return *w;
  }

 private slots:
  void initTestCase() { start(ui, quits, output); }

  // Runs before each test. It reloads the cubic fixture and empties the recorded messages, so a
  // test's message comparisons see only what that test produced.
  void init() {
    loadCubic();
    ui.messages.clear();
  }

  // Graph, Key and the help window are opened first, so that opening Choose can be seen to close
  // every one of them and leave the Choose slot as the only live one.
  void chooseCommandOpensItBesideTheMainWindowClosingTheOthers() {
    Window1& main = Window1::ref();
    main.PushButtonGraph->click();  // nothing selected: refused
    WindowGraph::Show();
    WindowKey::Show();
    kelvaro::showWindow(Slot::HelpADC);
    WindowChoose& w = openChoose();
    QCOMPARE(shelltest::liveSlots(), std::vector<std::string>{"Choose"});
    QVERIFY(Module1::chooseopen);
    QVERIFY(kelvaro::flagsMatchWindows());
    QCOMPARE(w.windowTitle(), QStringLiteral("Choose"));
    QCOMPARE(w.size(), QSize(350, 275));
    QCOMPARE(w.GroupBox2->title(), QStringLiteral("Distances"));
    // The Grow button's position inside the dialog is pinned at (235, 120).
    QCOMPARE(w.PushButton7->mapTo(&w, QPoint(0, 0)), QPoint(235, 120));
    // The expected left edge is the main window's right edge, held back so the dialog stays on
    // screen. For example, a main window spanning 0 to 800 on a 1920-wide screen with a 350-wide
    // dialog gives min(800, 1570) = 800.
    const QRect m = main.frameGeometry();
    // QRect::right() is left + width - 1, so one is added to get the first column past the screen.
    const int screenRight = QGuiApplication::primaryScreen()->geometry().right() + 1;
    QCOMPARE(w.frameGeometry().topLeft(),
             QPoint(std::min(m.left() + m.width(), screenRight - w.width()), m.top()));

    // Return presses Atom Numbers Choose.
    QCOMPARE(w.defaultButton(), w.PushButton3);
    // Return presses the default button, PushButton3, which opens the one-run dialog with its run
    // button labelled Choose.
    QTest::keyClick(&w, Qt::Key_Return);
    QVERIFY(WindowORG::live() != nullptr);
    QCOMPARE(WindowORG::live()->PushButton1->text(), QStringLiteral("Choose"));
  }

  // The SelectRemove handler opens the same dialog, but titled Remove and with PushButton4 as the
  // default in place of PushButton3.
  void selectMenuRemoveTitlesItRemoveAndReturnPressesAtomNumbersRemove() {
    Window1::ref().runMenuHandler(QStringLiteral("SelectRemove"));
    WindowChoose* w = WindowChoose::live();
    QVERIFY(w != nullptr);
    QCOMPARE(w->windowTitle(), QStringLiteral("Remove"));
    QCOMPARE(w->defaultButton(), w->PushButton4);
    QVERIFY(!w->PushButton3->isDefault());
    QTest::keyClick(w, Qt::Key_Return);
    WindowORG* org = WindowORG::live();
    QVERIFY(org != nullptr);
    QCOMPARE(org->windowTitle(), QStringLiteral("Remove"));
    QCOMPARE(org->StaticText4->text(), QStringLiteral("Which atoms should be removed?"));
    // The title stays what it was at opening.
    QCOMPARE(w->windowTitle(), QStringLiteral("Remove"));
  }

  // Each row gives the button's object name, the slot it should open, the quest word that also
  // becomes the title, the run button's caption, and whether the help window survives. The unit
  // cell rows use a longer word than their caption, and they close the help.
  void eachButtonOpensItsCommandDialogAfresh_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("opens");  // the slot
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("helpStays");
    QTest::newRow("Atom Numbers Choose") << "PushButton3" << int(Slot::ORG) << "Choose"
                                         << "Choose" << true;
    QTest::newRow("Atom Numbers Remove") << "PushButton4" << int(Slot::ORG) << "Remove"
                                         << "Remove" << true;
    QTest::newRow("Distances Choose") << "PushButton5" << int(Slot::ORGTAR) << "Choose"
                                      << "Choose" << true;
    QTest::newRow("Distances Remove") << "PushButton6" << int(Slot::ORGTAR) << "Remove"
                                      << "Remove" << true;
    QTest::newRow("Distances Grow") << "PushButton7" << int(Slot::ORGTAR) << "Grow"
                                    << "Grow" << true;
    QTest::newRow("Unit Cell Choose") << "PushButton8" << int(Slot::Cell) << "Choose Unit Cell"
                                      << "Choose" << false;
    QTest::newRow("Unit Cell Remove") << "PushButton9" << int(Slot::Cell) << "Remove Unit Cell"
                                      << "Remove" << false;
  }
  void eachButtonOpensItsCommandDialogAfresh() {
    QFETCH(QString, button);
    QFETCH(int, opens);
    QFETCH(QString, word);
    QFETCH(QString, caption);
    QFETCH(bool, helpStays);
    Module1::store(155501, {});  // Grow needs an atom to grow from
    WindowChoose& w = openChoose();
    // Another command dialog is open; the new one replaces it.
    w.PushButton4->click();
    // The first one-run dialog is kept so that the one-run rows can check that pressing their
    // button produced a different instance.
    WindowORG* before = WindowORG::live();
    QVERIFY(before != nullptr);
    kelvaro::showWindow(Slot::HelpADC);

    // The button is looked up by its object name inside the Choose slot, with the row's name
    // passed as Latin-1.
    QVERIFY(kelvaro::pressButton(Slot::Choose, button.toLatin1().constData()));
    const Slot slot = static_cast<Slot>(opens);
    QWidget* opened = kelvaro::liveWindow(slot);
    QVERIFY(opened != nullptr);
    QCOMPARE(QString::fromStdString(Module1::quest), word);
    QCOMPARE(opened->windowTitle(), word);
    QCOMPARE(opened->findChild<QPushButton*>("PushButton1")->text(), caption);
    if (slot != Slot::ORG) QVERIFY(WindowORG::live() == nullptr);
    if (slot == Slot::ORG) QVERIFY(WindowORG::live() != before);  // closed and opened afresh
    // The help stays open for the atom number and distance buttons, but the unit cell dialog
    // closes it.
    QCOMPARE(Module1::HelpADCopen, helpStays);
    QVERIFY(Module1::chooseopen);
    QVERIFY(kelvaro::flagsMatchWindows());
    // The run dialogs sit 300 below the main window's top.
    QCOMPARE(opened->frameGeometry().top(), Window1::ref().frameGeometry().top() + 300);
  }

  // The one-run, origin-and-target-run and unit-cell dialogs stand against the main window's
  // right edge, pulled back to the left where they would leave the screen.
  void runDialogsStandAgainstTheMainWindowsRightEdge() {
    Window1& main = Window1::ref();
    const QPoint home = main.pos();
    const int screenRight = QGuiApplication::primaryScreen()->geometry().right() + 1;
    // Opens Choose afresh, presses the button, and returns whichever of the one-run,
    // origin-and-target-run or unit-cell dialogs is live, or null if the press failed.
    const auto open = [](const char* button) -> QWidget* {
      openChoose();
      if (!kelvaro::pressButton(Slot::Choose, button)) return nullptr;
      for (Slot s : {Slot::ORG, Slot::ORGTAR, Slot::Cell})
        if (QWidget* w = kelvaro::liveWindow(s)) return w;
      return nullptr;
    };
    for (const char* button : {"PushButton3", "PushButton5", "PushButton8"}) {
      for (const bool roomBeside : {true, false}) {
        // The first opening only measures the dialog's width. It is opened again below, after the
        // main window has moved, to see where it lands.
        QWidget* dialog = open(button);
        QVERIFY(dialog != nullptr);
        const int width = dialog->width();
        // Far enough left for the dialog to fit beside it, or against the screen's right edge.
        const int mainRight = roomBeside ? screenRight - width - 40 : screenRight;
        main.move(mainRight - main.frameGeometry().width(), home.y());
        // Lets the move take effect before the dialog is reopened and its geometry read.
        QCoreApplication::processEvents();
        dialog = open(button);
        QVERIFY(dialog != nullptr);
        const int mainEdge = main.frameGeometry().left() + main.frameGeometry().width();
        // Confirms that the move really produced the case this pass is meant to test.
        QCOMPARE(mainEdge < screenRight - width, roomBeside);
        const int expected = roomBeside ? mainEdge : screenRight - width;
        QCOMPARE(dialog->frameGeometry().left(), expected);
        // Puts the main window back so the next pass and later tests start from its original
        // position.
        main.move(home);
        QCoreApplication::processEvents();
      }
    }
  }

  // Opened from the main window's Angles button, the origin-and-target-run dialog is level with
  // the main window's top, not 300 below it as when opened from Choose.
  void distancesAndAnglesFromTheMainWindowSitLevelWithIt() {
    Window1::ref().PushButtonAngles->click();
    QVERIFY(WindowORGTAR::live() != nullptr);
    QCOMPARE(WindowORGTAR::live()->frameGeometry().top(), Window1::ref().frameGeometry().top());
    QCOMPARE(WindowORGTAR::live()->windowTitle(), QStringLiteral("Angles"));
  }

  // Remove (PushButton9) hides the cell dialog's RadioButton1; Choose (PushButton8) shows it again
  // and relabels the run button.
  void unitCellRemoveHidesTheOriginOptionAndChooseShowsItAgain() {
    WindowChoose& w = openChoose();
    w.PushButton9->click();
    QVERIFY(WindowCell::live() != nullptr);
    QVERIFY(WindowCell::live()->RadioButton1->isHidden());
    w.PushButton8->click();
    QVERIFY(!WindowCell::live()->RadioButton1->isHidden());
    QCOMPARE(WindowCell::live()->PushButton1->text(), QStringLiteral("Choose"));
  }

  void growWithNothingSelectedSaysSoAndChangesNothing() {
    WindowChoose& w = openChoose();
    w.PushButton5->click();  // the origin-and-target-run dialog for Choose
    WindowORGTAR* orgtar = WindowORGTAR::live();
    QVERIFY(orgtar != nullptr);
    w.PushButton7->click();
    // The only effect is the nothing-to-grow message: the quest, the live dialog and its title are
    // all unchanged.
    QCOMPARE(ui.messages, std::vector<std::string>{WindowChoose::msgNothingToGrow});
    QCOMPARE(Module1::quest, std::string("Choose"));
    QCOMPARE(WindowORGTAR::live(), orgtar);
    QCOMPARE(orgtar->windowTitle(), QStringLiteral("Choose"));
    // The open dialog still chooses.
    orgtar->PushButton1->click();
    // The fixture's atoms are now selected, so latom counts more than zero.
    QVERIFY(Module1::latom > 0);
  }

  void clearAllEmptiesTheSelectionListsItAndRedraws() {
    WindowChoose& w = openChoose();
    w.PushButton3->click();
    WindowORG* org = WindowORG::live();
    org->PushButton1->click();  // every atom
    // Choosing every atom of the cubic fixture selects 11.
    QCOMPARE(Module1::latom, 11);
    // views is taken only after the selection, just before Clear All is pressed.
    OpenViews views;
    w.PushButton1->click();
    QCOMPARE(Module1::latom, 0);
    // Only the report's header row remains.
    QCOMPARE(reportRows(), std::vector<std::string>{"Selected atoms:"});
    QVERIFY(views.redrawn());
    // The one-run dialog is left open as the same instance.
    QCOMPARE(WindowORG::live(), org);
  }

  void closingClosesTheCommandDialogsAndTheHelp_data() {
    QTest::addColumn<QString>("button");
    // One row for each kind of command dialog: one-run Choose, origin-and-target-run Remove, and
    // unit cell Choose.
    QTest::newRow("one-run") << "PushButton3";
    QTest::newRow("origin-and-target-run") << "PushButton6";
    QTest::newRow("unit cell") << "PushButton8";
  }
  void closingClosesTheCommandDialogsAndTheHelp() {
    QFETCH(QString, button);
    WindowChoose& w = openChoose();
    QVERIFY(kelvaro::pressButton(Slot::Choose, button.toLatin1().constData()));
    kelvaro::showWindow(Slot::HelpADC);
    // Choose, the command dialog and the help make three live slots.
    QCOMPARE(shelltest::liveSlots().size(), std::size_t(3));
    w.close();  // as the close box does
    QVERIFY(shelltest::liveSlots().empty());
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  void cleanupTestCase() {
    Module1::closeallwindows();
    // Detaches the output before the scripted dialogs it wraps are destroyed along with the test
    // object.
    kelvaro::setOutput(nullptr);
  }
};

QTEST_MAIN(ChooseTest)
#include "test_choose.moc"

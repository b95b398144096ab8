// The one-run dialog: its fields from the model, the run as typed and as written back, Choose,
// Remove and Plane, its own command word at every OK, and the redraw of the open views.

#include <QLabel>
#include <QTest>

#include "test_selection_support.h"

using namespace selectiontest;

// Lets the chosen column in the run table be a vector of designator codes that QFETCH can read
// back.
Q_DECLARE_METATYPE(std::vector<std::int64_t>)

class OneRunTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  plottest::ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  /// The dialog opened from the Choose dialog's Atom Numbers Choose or Remove.
  static WindowORG& openFor(const char* button) {
    // The Choose dialog opens first. Its PushButton3 opens this dialog as Choose and its
    // PushButton4 opens it as Remove.
    Window1::ref().PushButtonChoose->click();
    kelvaro::pressButton(Slot::Choose, button);
    WindowORG* w = WindowORG::live();
    // Stops the whole run, since without the dialog there is no reference to return.
    if (w == nullptr) qFatal("the one-run dialog did not open");
    return *w;
  }
  static void run(WindowORG& w, const QString& from, const QString& to) {
    type(w.TextField1, from);
    type(w.TextField2, to);
    // Return presses OK (PushButton1), the dialog's default button.
    QTest::keyClick(&w, Qt::Key_Return);
  }

 private slots:
  void initTestCase() { start(ui, quits, output); }

  void init() {
    loadCubic();
    ui.messages.clear();
  }

  void openingShowsTheRunOfTheModel() {
    // Stored before opening, to show that the fields copy the model's run rather than fixed text.
    Module1::ar(1) = 255501;
    Module1::ar(2) = 465502;
    WindowORG& w = openFor("PushButton3");
    QCOMPARE(w.TextField1->text(), QStringLiteral("255501"));
    QCOMPARE(w.TextField2->text(), QStringLiteral("465502"));
    // The cubic fixture loaded by init has 11 atoms and one symmetry element.
    QCOMPARE(w.StaticText3->text(), QStringLiteral("There are 11 atoms and 1 symmetry elements."));
    QCOMPARE(w.StaticText4->text(), QStringLiteral("Which atoms should be added?"));
    QVERIFY(w.StaticText7->isHidden());
    QCOMPARE(w.defaultButton(), w.PushButton1);
    QCOMPARE(w.frameGeometry().top(), Window1::ref().frameGeometry().top() + 300);
  }

  // Plain atom numbers are written back in order and clamped to 1 to 11. A fraction is cut down,
  // and NaN or infinity become 1. An empty last field writes back 1 as the first and the typed
  // number as the last, so 7 gives atoms 1 to 7. A translated pair selects every mix of the two
  // ends' digits: four codes. Element 00 alone, or an element past the structure's only one,
  // selects nothing. A run starting at 00 and ending at element 01 selects atoms 1 to 3.
  void runsAsTypedAndAsWrittenBack_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("shownFrom");
    QTest::addColumn<QString>("shownTo");
    QTest::addColumn<std::vector<std::int64_t>>("chosen");
    using V = std::vector<std::int64_t>;
    QTest::newRow("out of order") << "5"
                                  << "2"
                                  << "2"
                                  << "5" << V{255501, 355501, 455501, 555501};
    QTest::newRow("empty last") << "7"
                                << ""
                                << "1"
                                << "7" << V{155501, 255501, 355501, 455501, 555501, 655501, 755501};
    QTest::newRow("past the list") << "1256504"
                                   << "1256504"
                                   << "11"
                                   << "11" << V{1155501};
    QTest::newRow("a fraction") << "2.7"
                                << "3"
                                << "2"
                                << "3" << V{255501, 355501};
    QTest::newRow("negative") << "-5"
                              << "2"
                              << "1"
                              << "2" << V{155501, 255501};
    QTest::newRow("too large") << "1e30"
                               << "1e30"
                               << "11"
                               << "11" << V{1155501};
    QTest::newRow("not a number") << "nan"
                                  << "inf"
                                  << "1"
                                  << "1" << V{155501};
    QTest::newRow("translated") << "155601"
                                << "256601"
                                << "155601"
                                << "256601" << V{155601, 255601, 156601, 256601};
    QTest::newRow("equal atoms, digits downward") << "165501"
                                                  << "155501"
                                                  << "165501"
                                                  << "155501" << V{};
    QTest::newRow("element 00") << "155500"
                                << "355500"
                                << "155500"
                                << "355500" << V{};
    QTest::newRow("from element 00") << "155500"
                                     << "355501"
                                     << "155500"
                                     << "355501" << V{155501, 255501, 355501};
    QTest::newRow("element past the list") << "155502"
                                           << "355509"
                                           << "155502"
                                           << "355509" << V{};
  }
  void runsAsTypedAndAsWrittenBack() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, shownFrom);
    QFETCH(QString, shownTo);
    QFETCH(std::vector<std::int64_t>, chosen);
    WindowORG& w = openFor("PushButton3");
    run(w, from, to);
    QCOMPARE(w.TextField1->text(), shownFrom);
    QCOMPARE(w.TextField2->text(), shownTo);
    QCOMPARE(selectedCodes(), chosen);
    // OK keeps the dialog open, so a further run can be typed.
    QVERIFY(WindowORG::live() == &w);  // stays open
  }

  void chooseListsTheSelectionAndTheSameRunTwiceAddsNothing() {
    WindowORG& w = openFor("PushButton3");
    OpenViews views;
    // The run is written back as 2 to 5. Typing it the other way round the second time selects the
    // same atoms.
    run(w, "5", "2");
    const std::vector<std::string> listed = {"Selected atoms:",
                                             "  255501,   355501,   455501,   555501"};
    QCOMPARE(reportRows(), listed);
    // The open views are redrawn even when the second run adds nothing.
    QVERIFY(views.redrawn());
    run(w, "2", "5");
    QCOMPARE(reportRows(), listed);
    QVERIFY(views.redrawn());
    QVERIFY(ui.messages.empty());
  }

  void removeTakesTheRunOut() {
    WindowORG& chooser = openFor("PushButton3");
    // Atoms 1 to 6 selected. Removing 2 to 4 leaves 1, 5 and 6.
    run(chooser, "1", "6");
    WindowORG& w = openFor("PushButton4");
    QCOMPARE(w.windowTitle(), QStringLiteral("Remove"));
    QCOMPARE(w.PushButton1->text(), QStringLiteral("Remove"));
    run(w, "2", "4");
    QCOMPARE(selectedCodes(), (std::vector<std::int64_t>{155501, 555501, 655501}));
    QCOMPARE(reportRows(),
             (std::vector<std::string>{"Selected atoms:", "  155501,   555501,   655501"}));
    // Removing the same run again changes nothing.
    run(w, "2", "4");  // nothing of it is left to remove
    QCOMPARE(selectedCodes(), (std::vector<std::int64_t>{155501, 555501, 655501}));
  }

  void planeListsDistancesFromTheDrawingPlaneAndLeavesTheSelection() {
    // Stores the run 1 to 11 as a Choose, so all 11 atoms are selected before the Plane dialog
    // opens.
    Module1::quest = "Choose";
    Module1::ar(1) = 1;
    Module1::ar(2) = 11;
    Module1::runstore();
    Window1::ref().runMenuHandler(QStringLiteral("CalculatePlane"));
    WindowORG* w = WindowORG::live();
    QVERIFY(w != nullptr);
    QCOMPARE(w->windowTitle(), QStringLiteral("Plane"));
    QCOMPARE(w->PushButton1->text(), QStringLiteral("Plane"));
    QCOMPARE(w->StaticText4->text(),
             QStringLiteral("Calculate out-of-plane distance for which atoms?"));
    QVERIFY(!w->StaticText7->isHidden());
    run(*w, "4", "5");
    const std::vector<std::string> rows = reportRows();
    // One heading row, the two atoms of the run 4 to 5, and a closing empty row.
    QCOMPARE(rows.size(), std::size_t(4));
    QCOMPARE(rows[0], std::string("         CODE       x        y        z        distance"));
    QVERIFY(rows[1].starts_with("    N4 (  455501)  0.5000,  0.5000,  0.2500 is -2.5000 "));
    QVERIFY(rows[2].starts_with("    N5 (  555501)  0.5000,  0.5000,  0.3000 is -3.0000 "));
    QCOMPARE(rows[3], std::string());
    // Plane only lists distances: the 11 atoms stay selected.
    QCOMPARE(Module1::latom, 11);
  }

  void okRunsItsOwnCommandWhateverAnotherWindowWroteMeanwhile() {
    WindowORG& w = openFor("PushButton4");  // Remove
    // The quest string is shared between windows; this one stands in for another window having
    // written it while the dialog is open.
    Module1::quest = "3";                   // the bond list's Add writes an instruction number
    // The Choose dialog's PushButton7 is Grow. With nothing selected it is refused, and this
    // dialog stays the live one.
    kelvaro::pressButton(Slot::Choose, "PushButton7");  // Grow refused: nothing selected
    QCOMPARE(WindowORG::live(), &w);
    Module1::quest = "Grow";
    // OK writes its own command word, Remove, over whatever quest held. With nothing selected,
    // removing 1 to 3 leaves latom at 0.
    run(w, "1", "3");
    QCOMPARE(Module1::quest, std::string("Remove"));
    QCOMPARE(Module1::latom, 0);
  }

  void withoutAtomsOkRunsNothing() {
    WindowORG& w = openFor("PushButton3");
    // Cleared first, so an empty list afterwards shows that OK wrote nothing.
    Window1::ref().ListBox1->clear();
    Module1::natom = 0;
    Module1::ar(1) = 4;
    Module1::ar(2) = 9;
    run(w, "5", "2");
    // With no atoms, OK leaves the stored run, the typed fields and the selection as they were.
    QCOMPARE(Module1::ar(1), 4);
    QCOMPARE(Module1::ar(2), 9);
    QCOMPARE(w.TextField1->text(), QStringLiteral("5"));
    QCOMPARE(Module1::latom, 0);
    QVERIFY(reportRows().empty());
  }

  void helpShowsTheDesignatorHelpAndTheDialogStays() {
    WindowORG& w = openFor("PushButton3");
    // In this dialog PushButton3 is Help. It opens the designator help and leaves the dialog open,
    // while PushButton2 closes it.
    w.PushButton3->click();
    QVERIFY(Module1::HelpADCopen);
    QCOMPARE(WindowORG::live(), &w);
    w.PushButton2->click();
    QVERIFY(!Module1::ORGopen);
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  void cleanupTestCase() {
    Module1::closeallwindows();
    // Detaches the output before output and dialogs are destroyed with the test object.
    kelvaro::setOutput(nullptr);
  }
};

QTEST_MAIN(OneRunTest)
#include "test_onerun.moc"

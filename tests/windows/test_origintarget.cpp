// The origin-and-target-run dialog: Distances and Angles as listings that redraw nothing, Choose,
// Remove and Grow by distance, the runs as written back, and the command word it keeps from its
// opening.

#include <QLabel>
#include <QTest>

#include "test_selection_support.h"

using namespace selectiontest;

// Each slot opens the dialog, types the five runs, presses Return and then checks the report rows,
// the model's globals and whether the open views were redrawn. Because init reloads the cubic
// model first, every slot starts from 11 atoms and 1 symmetry element with no messages.
class OriginTargetTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  // The scripted dialogs sit behind the output object that start installs; cleanupTestCase removes
  // that output before both members are destroyed with the test object.
  plottest::ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  // qFatal stops the whole run when no dialog is live, so the callers never dereference a null
  // pointer.
  static WindowORGTAR& live() {
    WindowORGTAR* w = WindowORGTAR::live();
    if (w == nullptr) qFatal("the origin-and-target-run dialog did not open");
    return *w;
  }
  static WindowORGTAR& fromMainWindow(QPushButton* command) {
    command->click();
    return live();
  }
  // The Choose window is opened first, and then the named button in it opens this dialog. The
  // slots use PushButton5 for choosing, PushButton6 for removing and PushButton7 for growing.
  static WindowORGTAR& fromChoose(const char* button) {
    Window1::ref().PushButtonChoose->click();
    kelvaro::pressButton(Slot::Choose, button);
    return live();
  }
  // The list must hold at least five entries, which are typed into the fields in order. Return
  // then triggers the default button, which opening checks is PushButton1.
  static void run(WindowORGTAR& w, const QStringList& fields) {
    QLineEdit* all[] = {w.TextField1, w.TextField2, w.TextField3, w.TextField4, w.TextField5};
    for (int i = 0; i < 5; ++i) type(all[i], fields[i]);
    QTest::keyClick(&w, Qt::Key_Return);
  }

  // The rows of C1's table with C2 and C3 1.5 Å away.
  static std::vector<std::string> distanceRowsOfC1() {
    // The header, the origin row for C1 (code 155501) and one row per neighbour end with an empty
    // string that closes the block. The same rows open the Angles listing.
    const std::string aa = Module1::angstrom;
    return {"                CODE       x        y        z",
            "Distance from (  155501)  0.0000,  0.0000,  0.0000 to 1 thru  11",
            "    C1     C2 (  255501)  0.1500,  0.0000,  0.0000 is  1.5000 " + aa,
            "    C1     C3 (  355501)  0.0000,  0.1500,  0.0000 is  1.5000 " + aa, ""};
  }

 private slots:
  void initTestCase() { start(ui, quits, output); }

  // The model is reloaded and the messages are cleared, so the results of one slot never carry
  // into the next.
  void init() {
    loadCubic();
    ui.messages.clear();
  }

  // The stored runs and the distance fill the fields when the dialog opens; the float 2.35 prints
  // back as "2.35". Label1 stays hidden only for Distances, and the Angles and Choose slots check
  // that it is shown.
  void openingShowsTheRunsAndTheDistanceOfTheModel() {
    Module1::ar(1) = 255501;
    Module1::ar(2) = 465502;
    Module1::ar(3) = 3;
    Module1::ar(4) = 9;
    Module1::ar5 = 2.35f;
    WindowORGTAR& w = fromMainWindow(Window1::ref().PushButtonDistances);
    QCOMPARE(w.TextField1->text(), QStringLiteral("255501"));
    QCOMPARE(w.TextField2->text(), QStringLiteral("465502"));
    QCOMPARE(w.TextField3->text(), QStringLiteral("3"));
    QCOMPARE(w.TextField4->text(), QStringLiteral("9"));
    QCOMPARE(w.TextField5->text(), QStringLiteral("2.35"));
    QCOMPARE(w.StaticText3->text(), QStringLiteral("There are 11 atoms and 1 symmetry elements."));
    QCOMPARE(w.windowTitle(), QStringLiteral("Distances"));
    QCOMPARE(w.PushButton1->text(), QStringLiteral("Distances"));
    QVERIFY(w.Label1->isHidden());
    QVERIFY(!w.PushButton3->isHidden());
    QCOMPARE(w.defaultButton(), w.PushButton1);
  }

  void distancesListTheSearchRowsOnlyAndRedrawNothing() {
    WindowORGTAR& w = fromMainWindow(Window1::ref().PushButtonDistances);
    OpenViews views;
    // This row, put in the main list beforehand, is absent from the expected rows, so the listing
    // takes the list's place.
    Window1::ref().ListBox1->addItem(QStringLiteral("an earlier report"));
    run(w, {"1", "1", "1", "11", "2"});
    QCOMPARE(reportRows(), distanceRowsOfC1());
    QVERIFY(views.untouched());
    // A listing selects nothing: latom stays 0, and the dialog stays open after the run.
    QCOMPARE(Module1::latom, 0);
    QCOMPARE(WindowORGTAR::live(), &w);
  }

  void anglesListEveryPairOfNeighboursOnce() {
    WindowORGTAR& w = fromMainWindow(Window1::ref().PushButtonAngles);
    QVERIFY(!w.Label1->isHidden());
    OpenViews views;
    // The second field is left empty here, and the search limit is 1.6. C2–C1–C3 appears once at
    // 90°, with no mirrored C3–C1–C2 row.
    run(w, {"1", "", "1", "11", "1.6"});
    std::vector<std::string> expected = distanceRowsOfC1();
    expected.insert(
        expected.end(),
        {"Angle around      C1 (  155501)", "    A      B      C    CODE A    CODE B    CODE C",
         "    C2     C1     C3 (  255501) (  155501) (  355501) is  90.00" + Module1::degree, ""});
    QCOMPARE(reportRows(), expected);
    QVERIFY(views.untouched());
  }

  void runsAreWrittenBackBoundedToTheAtoms() {
    WindowORGTAR& w = fromMainWindow(Window1::ref().PushButtonDistances);
    // The origin run 5..2 comes back as 2..5 and 1256504 comes back as 1. The empty target end
    // becomes 11, the atom count. "2,5" stays in the field, but only the 2 before the comma is
    // stored.
    run(w, {"5", "2", "1256504", "", "2,5"});
    QCOMPARE(w.TextField1->text(), QStringLiteral("2"));
    QCOMPARE(w.TextField2->text(), QStringLiteral("5"));
    QCOMPARE(w.TextField3->text(), QStringLiteral("1"));
    QCOMPARE(w.TextField4->text(), QStringLiteral("11"));
    QCOMPARE(w.TextField5->text(), QStringLiteral("2,5"));  // kept as typed
    QCOMPARE(Module1::ar5, 2.0f);
    // Out-of-range values are held to 1 and 11, and the run 9..3 is swapped to 3..9. "nan" stores
    // a distance of 0.
    run(w, {"-3", "1e30", "9", "3", "nan"});
    QCOMPARE(w.TextField1->text(), QStringLiteral("1"));
    QCOMPARE(w.TextField2->text(), QStringLiteral("11"));
    QCOMPARE(w.TextField3->text(), QStringLiteral("3"));
    QCOMPARE(w.TextField4->text(), QStringLiteral("9"));
    QCOMPARE(Module1::ar5, 0.0f);
  }

  void chooseAndRemoveByDistanceListTheSelectionAndRedraw() {
    WindowORGTAR& w = fromChoose("PushButton5");
    QCOMPARE(w.windowTitle(), QStringLiteral("Choose"));
    QVERIFY(!w.Label1->isHidden());
    OpenViews views;
    run(w, {"1", "1", "1", "11", "2"});
    // C2 and C3 lie 1.5 Å from C1, within 2, and C1 itself is not selected. The views are redrawn,
    // unlike for a listing.
    QCOMPARE(selectedCodes(), (std::vector<std::int64_t>{255501, 355501}));
    QCOMPARE(reportRows(), (std::vector<std::string>{"Selected atoms:", "  255501,   355501"}));
    QVERIFY(views.redrawn());

    WindowORGTAR& remover = fromChoose("PushButton6");
    OpenViews again;
    // Removal with the target run 3..3 takes away only C3 and keeps C2.
    run(remover, {"1", "1", "3", "3", "2"});
    QCOMPARE(selectedCodes(), (std::vector<std::int64_t>{255501}));
    QCOMPARE(reportRows(), (std::vector<std::string>{"Selected atoms:", "  255501"}));
    QVERIFY(again.redrawn());
  }

  void growAddsWhatLiesNearTheSelectedAtoms() {
    Module1::quest = "Choose";
    Module1::ar(1) = 1;
    Module1::ar(2) = 1;
    // runstore saves the run 1..1 under the word "Choose", so C1 is the only atom selected before
    // Grow opens.
    Module1::runstore();  // C1 alone
    WindowORGTAR& w = fromChoose("PushButton7");
    QCOMPARE(w.windowTitle(), QStringLiteral("Grow"));
    QVERIFY(w.PushButton3->isHidden());
    QCOMPARE(w.StaticText1->text(),
             QStringLiteral("Grow selects atoms within the specified distance of previously "
                            "selected atoms."));
    QCOMPARE(w.StaticText2->text(),
             QStringLiteral("Translations and symmetry are ignored for ORIGIN atoms so the "
                            "selection can propagate."));
    OpenViews views;
    // With a limit of 1.6 Grow adds C2 and C3 and keeps C1.
    run(w, {"1", "11", "1", "11", "1.6"});
    QCOMPARE(selectedCodes(), (std::vector<std::int64_t>{155501, 255501, 355501}));
    QCOMPARE(reportRows(),
             (std::vector<std::string>{"Selected atoms:", "  155501,   255501,   355501"}));
    QVERIFY(views.redrawn());
  }

  void okRunsTheCommandOfItsOpening() {
    WindowORGTAR& w = fromMainWindow(Window1::ref().PushButtonDistances);
    // Another window changes the shared command word. The dialog keeps its own, so Return still
    // runs Distances and the word is set back to "Distances".
    Module1::quest = "3";  // another window's word: a bond instruction number
    w.activateWindow();
    QCOMPARE(w.windowTitle(), QStringLiteral("Distances"));
    run(w, {"1", "1", "1", "11", "2"});
    QCOMPARE(reportRows(), distanceRowsOfC1());
    QCOMPARE(Module1::quest, std::string("Distances"));
  }

  void withoutAtomsOkSearchesNothing() {
    WindowORGTAR& w = fromMainWindow(Window1::ref().PushButtonDistances);
    Window1::ref().ListBox1->clear();
    // With no atoms the run is neither read nor written back: ar(1) keeps 4, the field keeps "5",
    // and no rows are listed.
    Module1::natom = 0;
    Module1::ar(1) = 4;
    run(w, {"5", "2", "1", "3", "2"});
    QCOMPARE(Module1::ar(1), 4);
    QCOMPARE(w.TextField1->text(), QStringLiteral("5"));
    QVERIFY(reportRows().empty());
  }

  void cleanupTestCase() {
    Module1::closeallwindows();
    kelvaro::setOutput(nullptr);
  }
};

QTEST_MAIN(OriginTargetTest)
#include "test_origintarget.moc"

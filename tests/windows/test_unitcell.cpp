// The unit-cell dialog: its opening, the cell chosen and removed around a typed centre, the
// Origin marker with the cell's edges drawn, centres it refuses, and a structure without room.

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <set>

#include "model/bondfind.h"
#include "model/cellselection.h"
#include "render/plot.h"
#include "render/recording_surface.h"
#include "test_selection_support.h"

using namespace selectiontest;

class UnitCellTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  plottest::ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  /// The dialog opened from the Choose dialog's Unit Cell Choose or Remove.
  static WindowCell& openFor(const char* button) {
    Window1::ref().PushButtonChoose->click();
    kelvaro::pressButton(Slot::Choose, button);
    WindowCell* w = WindowCell::live();
    if (w == nullptr) qFatal("the unit-cell dialog did not open");
    return *w;
  }
  // A selection code holds its atom number above 100000, so integer division picks it out. For
  // example, 155501 / 100000 = 1, so that code belongs to atom 1.
  static std::set<std::int64_t> codesOfAtom(std::int64_t atom) {
    std::set<std::int64_t> codes;
    for (std::int64_t code : selectedCodes())
      if (code / 100000 == atom) codes.insert(code);
    return codes;
  }
  // Eight codes, each with 1 as its quotient by 100000, that the cell gives atom C1 of the cubic
  // fixture.
  const std::set<std::int64_t> corners = {155501, 165501, 156501, 166501,
                                          155601, 165601, 156601, 166601};

 private slots:
  // Starts the application under test with the UI stub, the quit counter and the scripted output
  // these members hold.
  void initTestCase() { start(ui, quits, output); }

  // Reloads the cubic fixture before every test, so each test starts from 11 atoms, no selection
  // and no extra instructions. It also empties the messages, so a test sees only those its own
  // steps raise.
  void init() {
    loadCubic();
    ui.messages.clear();
  }

  // Checks the title, the default centre, the button caption and the unchecked option for Choose.
  // It also checks that the dialog sits 300 pixels below the main window's top, and that opening
  // for Remove changes the title and caption.
  void openingForChooseAndForRemove() {
    WindowCell& w = openFor("PushButton8");
    QCOMPARE(w.windowTitle(), QStringLiteral("Choose Unit Cell"));
    QCOMPARE(w.TextField1->text(), QStringLiteral("0.5,0.5,0.5"));
    QCOMPARE(w.PushButton1->text(), QStringLiteral("Choose"));
    QVERIFY(!w.RadioButton1->isChecked());
    QCOMPARE(w.defaultButton(), w.PushButton1);
    // The dialog is placed 300 pixels below the main window's top edge.
    QCOMPARE(w.frameGeometry().top(), Window1::ref().frameGeometry().top() + 300);
    WindowCell& r = openFor("PushButton9");
    QCOMPARE(r.windowTitle(), QStringLiteral("Remove Unit Cell"));
    QCOMPARE(r.PushButton1->text(), QStringLiteral("Remove"));
  }

  void chooseTakesTheCornersOfAnAtomAtTheOriginAndCloses() {
    WindowCell& w = openFor("PushButton8");
    OpenViews views;
    // Return presses the default button, which the opening test shows is PushButton1.
    QTest::keyClick(&w, Qt::Key_Return);
    QVERIFY(WindowCell::live() == nullptr);
    QVERIFY(!Module1::cellopen);
    QCOMPARE(codesOfAtom(1), corners);
    QCOMPARE(Module1::natom, 11);  // the centre atom is gone again
    // C2 and C3 on four edges each, N4 to N11 inside.
    QCOMPARE(Module1::latom, 8 + 4 + 4 + 8);
    const std::vector<std::string> rows = reportRows();
    QCOMPARE(rows.front(), std::string("Selected atoms:"));
    // The 24 selected codes fill three rows of eight beneath the header row.
    QCOMPARE(rows.size(), std::size_t(4));  // eight codes to a row
    QVERIFY(views.redrawn());
  }

  // Choosing and then removing the cell with the same default centre must clear every selected
  // code. It must also leave the atom count at 11.
  void removeTakesTheCellOutAgain() {
    QTest::keyClick(&openFor("PushButton8"), Qt::Key_Return);
    WindowCell& w = openFor("PushButton9");
    w.PushButton1->click();
    QCOMPARE(Module1::latom, 0);
    QCOMPARE(reportRows(), std::vector<std::string>{"Selected atoms:"});
    QCOMPARE(Module1::natom, 11);
  }

  // With the option checked, choosing adds atom 12, named Origin and of kind 14, and three bond
  // instructions. The Origin atom takes the same eight corners as C1.
  void theOptionAddsTheOriginAndTheEdgesThePlotDraws() {
    WindowCell& w = openFor("PushButton8");
    w.RadioButton1->click();
    QVERIFY(w.RadioButton1->isChecked());
    w.PushButton1->click();
    QCOMPARE(Module1::natom, 12);
    QCOMPARE(Module1::chem(12), std::string("Origin"));
    QCOMPARE(Module1::kind(12), 14.0f);
    QCOMPARE(Module1::nc, 3);
    QCOMPARE(codesOfAtom(1), corners);  // C1 sits on every corner
    std::set<std::int64_t> originCorners;
    // Adding 1100000 moves a code from atom 1 to atom 12. For example, 155501 becomes 1255501, and
    // 1255501 / 100000 = 12.
    for (std::int64_t code : corners) originCorners.insert(code + 1100000);
    QCOMPARE(codesOfAtom(12), originCorners);

    // Drawn, the three instructions join the twelve edges in blue, each once (in a cube each
    // instruction reaches all twelve).
    kelvaro::RecordingSurface g(800, 600);
    Module1::graph(g);
    std::set<std::pair<float, float>> edges;
    for (std::int64_t k = 1; k <= Module1::nbonds; ++k)
      edges.insert(std::minmax(Module1::bonds(k, 2), Module1::bonds(k, 3)));
    QCOMPARE(edges.size(), std::size_t(12));
    // Twelve bonds for twelve distinct edges means no edge is listed twice.
    QCOMPARE(Module1::nbonds, std::int64_t(12));
    int blue = 0;
    for (const kelvaro::DrawOp& op : g.only(kelvaro::DrawOp::Line))
      if (op.color == Module1::kolor(4)) ++blue;
    QVERIFY(blue >= 12);
  }

  void atomsOnTheCornersStayBesideTheOriginMarker() {
    WindowCell& w = openFor("PushButton8");
    w.RadioButton1->click();
    w.PushButton1->click();
    std::set<std::int64_t> originCorners;
    for (std::int64_t code : corners) originCorners.insert(code + 1100000);
    // The cell chosen again from nothing: C1 is still drawn on every corner, beside the marker.
    kelvaro::pressButton(Slot::Choose, "PushButton1");
    // Chooses the cell again without the option. The Origin atom made by the first choice must
    // keep its corners beside C1's.
    QTest::keyClick(&openFor("PushButton8"), Qt::Key_Return);
    QCOMPARE(codesOfAtom(1), corners);
    QCOMPARE(codesOfAtom(12), originCorners);
    // Removing C1 leaves the corners of the cell's edges.
    kelvaro::pressButton(Slot::Choose, "PushButton4");
    WindowORG* remove = WindowORG::live();
    // The two fields take C1's first and last corner codes as the range that PushButton4 of the
    // Choose dialog removes.
    type(remove->TextField1, "155501");
    type(remove->TextField2, "166601");
    remove->PushButton1->click();
    QVERIFY(codesOfAtom(1).empty());
    QCOMPARE(codesOfAtom(12), originCorners);
  }

  // Each centre here is malformed, and choosing with it must do nothing: no selection, no Origin
  // atom, no instructions, no message. The report must keep its earlier contents, and the dialog
  // still closes.
  void centresWithoutTwoSeparatorsChooseNothing_data() {
    QTest::addColumn<QString>("centre");
    QTest::newRow("a blank, then a comma") << "0.5 0.5,0.5";
    QTest::newRow("two numbers") << "0.5,0.5";
    QTest::newRow("one number") << "0.5";
    QTest::newRow("a leading comma") << ",0.5,0.5,0.5";
  }
  void centresWithoutTwoSeparatorsChooseNothing() {
    QFETCH(QString, centre);
    WindowCell& w = openFor("PushButton8");
    Window1::ref().ListBox1->clear();
    // A row already in the report shows that a refused centre leaves the report as it was instead
    // of clearing it.
    Window1::ref().ListBox1->addItem(QStringLiteral("an earlier report"));
    w.RadioButton1->click();
    type(w.TextField1, centre);
    w.PushButton1->click();
    QCOMPARE(Module1::latom, 0);
    QCOMPARE(Module1::natom, 11);
    QCOMPARE(Module1::nc, 0);
    QCOMPARE(reportRows(), std::vector<std::string>{"an earlier report"});
    QVERIFY(WindowCell::live() == nullptr);
    QVERIFY(ui.messages.empty());
  }

  // The option adds one atom and three instructions, as the earlier test shows. These counts are
  // expected to leave no room, each with its own message.
  void aStructureWithoutRoomIsRefusedAndTheDialogStays_data() {
    QTest::addColumn<int>("atoms");
    QTest::addColumn<int>("instructions");
    QTest::addColumn<QString>("message");
    QTest::newRow("400 atoms") << 400 << 0 << QString(Module1::msgCellNoAtomRoom);
    QTest::newRow("23 instructions") << 11 << 23 << QString(Module1::msgCellNoBondRoom);
  }
  void aStructureWithoutRoomIsRefusedAndTheDialogStays() {
    QFETCH(int, atoms);
    QFETCH(int, instructions);
    QFETCH(QString, message);
    WindowCell& w = openFor("PushButton8");
    Module1::natom = atoms;
    Module1::nc = instructions;
    w.RadioButton1->click();
    w.PushButton1->click();
    QCOMPARE(ui.messages, std::vector<std::string>{message.toStdString()});
    // A refusal keeps the same dialog open and leaves the counts set by the row untouched.
    QCOMPARE(WindowCell::live(), &w);
    QCOMPARE(Module1::natom, atoms);
    QCOMPARE(Module1::nc, instructions);
    QCOMPARE(Module1::latom, 0);
  }

  // The dialog must act on the command it was opened for, even when the command word is
  // overwritten while it is open. After the click, the word holds the dialog's own title again.
  void theCommandIsTheOneOfItsOpening() {
    QTest::keyClick(&openFor("PushButton8"), Qt::Key_Return);
    WindowCell& w = openFor("PushButton9");
    Module1::quest = "1";  // the bond list's Add, reached while this dialog is open
    w.PushButton1->click();
    QCOMPARE(Module1::latom, 0);
    QCOMPARE(Module1::quest, std::string("Remove Unit Cell"));
  }

  // Cancel closes the dialog without selecting anything. The open flags must still agree with the
  // windows that are live.
  void cancelClosesAndChangesNothing() {
    WindowCell& w = openFor("PushButton8");
    w.PushButton2->click();
    QVERIFY(WindowCell::live() == nullptr);
    QCOMPARE(Module1::latom, 0);
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  void cleanupTestCase() {
    Module1::closeallwindows();
    // Detaches the output that lives in this test object before the object is destroyed.
    kelvaro::setOutput(nullptr);
  }
};

QTEST_MAIN(UnitCellTest)
#include "test_unitcell.moc"

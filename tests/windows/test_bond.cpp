// The Bond List window and the bond instruction editor: Add, Delete and Modify, the editor's
// fields and store, the refusals, and the views that follow the table.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <QRadioButton>

#include "model/bondtable.h"
#include "model/cellselection.h"
#include "test_styles_support.h"
#include "windows/entry/entrywindows.h"
#include "windows/selection/WindowCell.h"

using namespace stylestest;
using kelvaro::Slot;

namespace {

// The unit text that every distance in the list rows ends with, compared as it stands.
const QString angstrom = QString::fromUtf8("\xC3\x85 (100 pm)");

// Fills the table with `count` instructions, each joining its own pair of atoms n and n + 1.
void table(int count) {
  // Each instruction n gets atoms n to n thru n + 1 to n + 1, a range of 0.9 to 2 Å, a 0.04 Å
  // radius, 5 lines and colour 1. The columns follow the editor's fields: 1 to 4 hold the atoms, 5
  // the upper distance, 6 the lower distance, 7 the radius, 8 the line count and 9 the colour.
  Module1::nc = count;
  for (int n = 1; n <= count; ++n) {
    const float row[9] = {float(n), float(n), float(n + 1), float(n + 1), 2, 0.9f, 0.04f, 5, 1};
    for (int j = 1; j <= 9; ++j) Module1::c(n, j) = row[j - 1];
  }
}

}  // namespace

// Qt test case for the Bond List and the instruction editor. In the list, row 0 is the "Bond
// instructions:" header, and instruction k takes rows 2k - 1 and 2k, so two instructions list as 5
// rows.
class BondTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  plottest::ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  static WindowBond& list() { return *WindowBond::live(); }
  static WindowBondEdit& editor() { return *WindowBondEdit::live(); }
  static QStringList listed() { return rowsOf(WindowBond::live()->ListBox1); }
  // Selects a row of the list by its index, where 0 is the header.
  static void select(int row) { list().ListBox1->item(row)->setSelected(true); }

 private slots:
  void initTestCase() { start(ui, quits, output); }

  // Each test starts on the 12-atom chain with no messages, and with quest empty, because the
  // editor reads its instruction number from quest.
  void init() {
    loadChain();
    ui.messages.clear();
    Module1::quest.clear();
  }

  // On an empty table, Bond opens the list together with an editor for instruction 1, filled with
  // the defaults 1 to 12 (the chain's atom count). The plot and Atom Styles windows stay open. The
  // first store appends the instruction and repaints the plot; a second store rewrites the same
  // instruction.
  void bondOnAnEmptyTableAddsTheFirstInstruction() {
    Window1::ref().PushButtonGraph->click();  // the plot stays open: nothing is closed
    kelvaro::showWindow(Slot::Kind);
    Window1::ref().PushButtonBond->click();
    QVERIFY(WindowBond::live() != nullptr && WindowBondEdit::live() != nullptr);
    QVERIFY(Module1::graphopen && Module1::kindopen);
    QCOMPARE(listed(), QStringList{"Bond instructions:"});
    QCOMPARE(editor().windowTitle(), QStringLiteral("Add bond instruction 1"));
    QCOMPARE(editor().PushButton1->text(), QStringLiteral("Add"));
    QCOMPARE(Module1::nc, 0);
    const QString shown[8] = {"      1", "      12", "      1", "      12",
                              "2",       "0.9",      "0.04",    "5"};
    for (int k = 1; k <= 8; ++k) QCOMPARE(editor().TextField[k]->text(), shown[k - 1]);
    // Button 5 with the solid box off shows colour 1: the colour is the button index minus 4, and
    // a checked solid box adds 10.
    QVERIFY(editor().RadioButton[5]->isChecked());
    QVERIFY(!editor().CheckBox1->isChecked());

    // Letting pending events finish first means the paint counter sees only the paints that the
    // store causes.
    settle();
    plottest::PaintCounter paints;
    paints.watch(WindowGraph::live()->Canvas1);
    editor().PushButton1->click();
    QCOMPARE(Module1::nc, 1);
    QCOMPARE(
        listed(),
        QStringList({"Bond instructions:",
                     "1) From atoms 1 to 12 thru 1 to 12 within .9 thru 2.0" + angstrom + ",",
                     "   connected with .04" + angstrom + " radius bond of 5 lines of color 1."}));
    settle();
    QVERIFY(paints.of(WindowGraph::live()->Canvas1) >= 1);
    QCOMPARE(Module1::nbonds, 11);               // the last paint found the chain's eleven bonds
    QVERIFY(WindowBondEdit::live() != nullptr);  // the editor stays open

    // A second store rewrites the same instruction.
    editor().TextField[5]->setText("1");
    editor().PushButton1->click();
    QCOMPARE(Module1::nc, 1);
    QCOMPARE(Module1::c(1, 5), 1.0f);
    QCOMPARE(listed().size(), 3);
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  // With instructions in the table, the Bond command first closes the open windows, then shows
  // only the list (header plus two rows each) beside the main window, with its top matching the
  // main window's top.
  void bondWithInstructionsShowsTheList() {
    table(2);
    Window1::ref().PushButtonGraph->click();
    QVERIFY(Window1::ref().runMenuHandler("SelectBond"));
    QVERIFY(!Module1::graphopen);  // the Bond command closed the open windows first
    QVERIFY(WindowBondEdit::live() == nullptr);
    QCOMPARE(listed().size(), 5);
    QCOMPARE(list().windowTitle(), QStringLiteral("Bond List"));
    QCOMPARE(list().frameGeometry().left(), besideMain(list().width()));
    QCOMPARE(list().frameGeometry().top(), Window1::ref().frameGeometry().top());
  }

  // Bond closed the plot window, so the plot is opened again before the delete. Row 4 belongs to
  // instruction 2: deleting it moves instruction 3 up into row 2. The list is then rebuilt as a
  // new window, which the earlier 700 by 500 resize makes visible.
  void deleteMovesTheLaterInstructionsUp() {
    table(3);
    kelvaro::showWindow(Slot::Graph);
    Window1::ref().PushButtonBond->click();
    QVERIFY(!Module1::graphopen);
    kelvaro::showWindow(Slot::Graph);
    settle();
    plottest::PaintCounter paints;
    paints.watch(WindowGraph::live()->Canvas1);
    WindowBond* before = WindowBond::live();
    before->resize(700, 500);
    select(4);  // the second row of instruction 2
    before->PushButton3->click();
    QCOMPARE(Module1::nc, 2);
    QCOMPARE(Module1::c(2, 1), 3.0f);  // instruction 3 moved up
    QCOMPARE(Module1::c(1, 1), 1.0f);
    settle();
    // A fresh window at the design size lists the shortened table; the plot follows at once.
    QVERIFY(WindowBond::live() != nullptr && WindowBond::live() != before);
    QCOMPARE(list().size(), QSize(500, 300));
    QCOMPARE(listed().size(), 5);
    QVERIFY(listed()[3].startsWith("2) From atoms 3 to 3 thru 4 to 4"));
    QVERIFY(paints.of(WindowGraph::live()->Canvas1) >= 1);
    QVERIFY(ui.messages.empty());
  }

  // Every row here is refused with the same message and leaves nc alone. The cases are no
  // selection, the header, an empty table, and row 6, which belonged to instruction 3 after the
  // table had dropped to 2.
  void deleteNeedsARowOfAnInstruction_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");                // -1: nothing selected
    QTest::addColumn<int>("tableAfterListing");  // the table shrunk behind the list's back
    QTest::newRow("nothing selected") << 3 << -1 << 3;
    QTest::newRow("the header") << 3 << 0 << 3;
    QTest::newRow("an empty table") << 0 << -1 << 0;
    QTest::newRow("a stale row beyond the table") << 3 << 6 << 2;
  }
  void deleteNeedsARowOfAnInstruction() {
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(int, tableAfterListing);
    table(count);
    kelvaro::showWindow(Slot::Bond);
    // Shrinks the table only after it was listed, so the list still shows rows for the instruction
    // that is gone.
    Module1::nc = tableAfterListing;
    if (row >= 0) select(row);
    list().PushButton3->click();
    QCOMPARE(ui.messages, std::vector<std::string>{"Click on line then click on delete."});
    QCOMPARE(Module1::nc, tableAfterListing);
  }

  // Deleting the single instruction leaves only the header in the list.
  void deleteTheOnlyInstruction() {
    table(1);
    kelvaro::showWindow(Slot::Bond);
    select(1);
    list().PushButton3->click();
    QCOMPARE(Module1::nc, 0);
    QCOMPARE(listed(), QStringList{"Bond instructions:"});
  }

  // Rows 3 and 4 both open instruction 2, since row r belongs to instruction (r + 1) / 2. A single
  // instruction opens even with no selection or with the header selected. With several
  // instructions, no selection is refused, and so is an empty table.
  void modifyOpensTheSelectedInstruction_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("opened");  // 0: refused with the message
    QTest::newRow("first row of 2") << 3 << 3 << 2;
    QTest::newRow("second row of 2") << 3 << 4 << 2;
    QTest::newRow("the only one, nothing selected") << 1 << -1 << 1;
    QTest::newRow("the only one, the header") << 1 << 0 << 1;
    QTest::newRow("nothing selected of 3") << 3 << -1 << 0;
    QTest::newRow("an empty table") << 0 << -1 << 0;
  }
  void modifyOpensTheSelectedInstruction() {
    QFETCH(int, count);
    QFETCH(int, row);
    QFETCH(int, opened);
    table(count);
    kelvaro::showWindow(Slot::Bond);
    if (row >= 0) select(row);
    list().PushButton4->click();
    if (opened == 0) {
      QCOMPARE(ui.messages, std::vector<std::string>{"Click on line then click on modify."});
      QVERIFY(WindowBondEdit::live() == nullptr);
      return;
    }
    QVERIFY(ui.messages.empty());
    QCOMPARE(editor().windowTitle(), QStringLiteral("Edit bond instruction %1").arg(opened));
    QCOMPARE(editor().PushButton1->text(), QStringLiteral("Modify"));
    // Field 1 shows the instruction's first atom, which table() set equal to its number. Storing a
    // modified instruction leaves nc unchanged.
    QCOMPARE(editor().TextField[1]->text(), QStringLiteral("      %1").arg(opened));
    editor().PushButton1->click();
    QCOMPARE(Module1::nc, count);
  }

  // 25 instructions fill the table: Add is refused with msgTooManyBondInstr, no editor opens, and
  // nc stays at 25.
  void addToAFullTableIsRefused() {
    table(25);
    kelvaro::showWindow(Slot::Bond);
    list().PushButton2->click();
    QCOMPARE(ui.messages, std::vector<std::string>{Module1::msgTooManyBondInstr});
    QVERIFY(WindowBondEdit::live() == nullptr);
    QCOMPARE(Module1::nc, 25);
  }

  // Add while an editor is open replaces that editor and drops its unstored text, so c(1, 5) stays
  // 2. The new editor is numbered nc + 1 = 4, and it writes the defaults into row 4 at once, which
  // is why the 7 placed there reads 2 again.
  void addOrModifyReplacesAnOpenEditor() {
    table(3);
    kelvaro::showWindow(Slot::Bond);
    select(1);
    list().PushButton4->click();
    WindowBondEdit* first = WindowBondEdit::live();
    first->TextField[5]->setText("9");  // dropped: never stored
    list().PushButton2->click();
    settle();
    QVERIFY(WindowBondEdit::live() != nullptr && WindowBondEdit::live() != first);
    QCOMPARE(editor().windowTitle(), QStringLiteral("Add bond instruction 4"));
    QCOMPARE(Module1::c(1, 5), 2.0f);
    // Closing without storing leaves the count; Add again writes the defaults again.
    editor().PushButton2->click();
    QCOMPARE(Module1::nc, 3);
    Module1::c(4, 5) = 7;
    list().PushButton2->click();
    QCOMPARE(Module1::c(4, 5), 2.0f);
    editor().PushButton1->click();
    QCOMPARE(Module1::nc, 4);
    QCOMPARE(listed().size(), 9);
  }

  // The cell edges take rows 1 to 3 while the editor is open on instruction 1, so the store
  // appends the new instruction as 4 rather than overwriting edge a. That edge's upper distance is
  // a(1) + 0.1, worked out in double and then narrowed to float.
  void anAddedInstructionGoesAfterTheCellEdgesMadeMeanwhile() {
    // The unit-cell dialog open, Bond on an empty table opens the editor on instruction 1; the
    // cell's edges then take rows 1 to 3.
    Module1::quest = "Choose Unit Cell";  // as the Choose dialog's Unit Cell Choose opens it
    WindowCell* cell = &WindowCell::ref();
    QVERIFY(cell != nullptr);
    Window1::ref().PushButtonBond->click();
    QCOMPARE(editor().windowTitle(), QStringLiteral("Add bond instruction 1"));
    cell->RadioButton1->click();
    cell->PushButton1->click();
    QCOMPARE(Module1::nc, 3);
    const float aEdge = Module1::c(1, 5);
    QCOMPARE(aEdge, static_cast<float>(double(Module1::a(1)) + 0.1));

    editor().TextField[7]->setText("0.03");
    editor().PushButton1->click();
    QCOMPARE(Module1::nc, 4);
    QCOMPARE(Module1::c(1, 5), aEdge);  // the a edge stays
    QCOMPARE(Module1::c(1, 1), float(Module1::natom));
    QCOMPARE(Module1::c(4, 5), 2.0f);
    QCOMPARE(Module1::c(4, 7), 0.03f);
    QCOMPARE(editor().windowTitle(), QStringLiteral("Add bond instruction 4"));
    QCOMPARE(listed().size(), 9);
    // Later stores rewrite the instruction the editor added.
    editor().TextField[7]->setText("0.05");
    editor().PushButton1->click();
    QCOMPARE(Module1::nc, 4);
    QCOMPARE(Module1::c(4, 7), 0.05f);
    QVERIFY(ui.messages.empty());
  }

  // emptyStructure drops nc to 0 while the editor is open on instruction 2. The store then writes
  // row 1 and renumbers the editor to 1, and c(1, 1) comes from the editor's field for the first
  // atom.
  void anInstructionWhoseTableWasEmptiedIsStoredAsTheFirst() {
    // The editor open on instruction 2 when the Parameters window's New empties the table: the
    // store writes instruction 1, and no empty instruction appears before it.
    table(2);
    kelvaro::showWindow(Slot::Bond);
    select(3);
    list().PushButton4->click();
    QCOMPARE(editor().windowTitle(), QStringLiteral("Edit bond instruction 2"));
    Module1::emptyStructure();
    editor().TextField[7]->setText("0.02");
    editor().PushButton1->click();
    QCOMPARE(Module1::nc, 1);
    QCOMPARE(Module1::c(1, 1), 2.0f);
    QCOMPARE(Module1::c(1, 7), 0.02f);
    QCOMPARE(editor().windowTitle(), QStringLiteral("Edit bond instruction 1"));
    QCOMPARE(listed().size(), 3);
    editor().PushButton1->click();  // later stores rewrite it
    QCOMPARE(Module1::nc, 1);
    QVERIFY(ui.messages.empty());
  }

  // New (PushButton6) in the Parameters window empties the list. followModel brings the list up to
  // date with table(1), and Import CIF (PushButton4) reads the scripted file answer, a structure
  // of 67 atoms, emptying the list again.
  void newParametersEmptyAnOpenList() {
    // Bond on an empty table leaves the Parameters window open beside the list; its New and
    // Import CIF replace the table the list shows.
    kelvaro::installEntryWindows();
    kelvaro::showWindow(Slot::Param);
    table(2);
    kelvaro::showWindow(Slot::Bond);
    QCOMPARE(listed().size(), 5);
    kelvaro::pressButton(Slot::Param, "PushButton6");
    QCOMPARE(listed(), QStringList{"Bond instructions:"});
    table(1);
    list().followModel();
    ui.openAnswers.push_back(std::string(KELVARO_TEST_DATA) + "/cif/c2c_2204100.cif");
    kelvaro::pressButton(Slot::Param, "PushButton4");
    QCOMPARE(Module1::natom, 67);
    QCOMPARE(listed(), QStringList{"Bond instructions:"});
    kelvaro::closeWindow(Slot::Param);
  }

  // The editor opened beside the Parameters window (Bond on an empty table) names the atom count
  // of the structure read there since, not of the one it opened on; what is typed in it stays.
  void theEditorNamesTheAtomCountOfTheStructureReadBesideIt() {
    // The hint is the help text after its first ". ". It follows each structure change beside it:
    // 67 atoms after import, 0 after New, and 1 after one typed atom is entered. The 5 typed in
    // field 2 survives all three changes.
    kelvaro::installEntryWindows();
    Window1::ref().PushButtonParameters->click();
    Window1::ref().PushButtonBond->click();
    QVERIFY(Module1::Paramopen && Module1::bondeditopen);
    const auto hint = [] {
      return editor().StaticText2->text().section(QStringLiteral(". "), 1).trimmed();
    };
    QCOMPARE(hint(), QStringLiteral("There are 12 atoms."));
    editor().TextField[2]->setText("5");

    ui.openAnswers.push_back(std::string(KELVARO_TEST_DATA) + "/cif/c2c_2204100.cif");
    kelvaro::pressButton(Slot::Param, "PushButton4");
    QCOMPARE(hint(), QStringLiteral("There are 67 atoms."));
    kelvaro::pressButton(Slot::Param, "PushButton6");
    QCOMPARE(hint(), QStringLiteral("There are 0 atoms."));
    auto* param = kelvaro::liveWindow(Slot::Param);
    param->findChild<QPlainTextEdit*>(QStringLiteral("TextField10"))->setPlainText("C1 .1 .2 .3");
    kelvaro::pressButton(Slot::Param, "PushButton1");
    QCOMPARE(hint(), QStringLiteral("There are 1 atoms."));
    QCOMPARE(editor().TextField[2]->text(), QStringLiteral("5"));
    QVERIFY(ui.messages.empty());
    kelvaro::closeWindow(Slot::Param);
  }

  // With 22 instructions the editor opens on 23, and the cell command then fills rows 23 to 25.
  // The store is refused, leaving row 23's cell edge untouched, and the editor stays open.
  void anAddedInstructionFindingTheTableFullIsRefused() {
    table(22);
    kelvaro::showWindow(Slot::Bond);
    list().PushButton2->click();
    QCOMPARE(editor().windowTitle(), QStringLiteral("Add bond instruction 23"));
    kelvaro::Vec3 centre;
    centre(1) = centre(2) = centre(3) = 0.5f;
    QCOMPARE(Module1::unitCellCommand(centre, false, true), Module1::CellOutcome::Done);
    QCOMPARE(Module1::nc, 25);
    const float edge = Module1::c(23, 5);
    editor().PushButton1->click();
    QCOMPARE(ui.messages, std::vector<std::string>{Module1::msgTooManyBondInstr});
    QCOMPARE(Module1::nc, 25);
    QCOMPARE(Module1::c(23, 5), edge);
    QVERIFY(WindowBondEdit::live() != nullptr);
  }

  // The editor keeps the instruction number it opened with, so a later change to quest by another
  // dialog does not redirect the store.
  void editorKeepsItsInstructionNumber() {
    table(3);
    kelvaro::showWindow(Slot::Bond);
    select(3);
    list().PushButton4->click();
    Module1::quest = "Choose";  // another dialog writes its command word meanwhile
    editor().TextField[7]->setText("0.02");
    editor().PushButton1->click();
    QCOMPARE(editor().instruction(), 2);
    QCOMPARE(Module1::c(2, 7), 0.02f);
    QCOMPARE(Module1::nc, 3);
  }

  // Values of quest that are not a number from 1 to 25 open no editor: a command word, 0, 26 and
  // -1 all leave bondeditopen false and the table unchanged.
  void editorRefusesANumberOutsideTheTable_data() {
    QTest::addColumn<QString>("quest");
    QTest::newRow("a command word") << "Choose";
    QTest::newRow("0") << "0";
    QTest::newRow("26") << "26";
    QTest::newRow("negative") << "-1";
  }
  void editorRefusesANumberOutsideTheTable() {
    QFETCH(QString, quest);
    table(2);
    kelvaro::showWindow(Slot::Bond);
    Module1::quest = quest.toStdString();
    kelvaro::showWindow(Slot::BondEdit);
    settle();
    QVERIFY(WindowBondEdit::live() == nullptr);
    QVERIFY(!Module1::bondeditopen);
    QCOMPARE(Module1::nc, 2);
  }

  void editorShowsAndStoresTheColour_data() {
    QTest::addColumn<float>("colour");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("solid");
    QTest::addColumn<float>("stored");
    QTest::newRow("solid blue") << 14.0f << 8 << true << 14.0f;
    QTest::newRow("white lines") << 10.0f << 5 << false << 1.0f;
    QTest::newRow("solid white") << 20.0f << 5 << true << 11.0f;
    QTest::newRow("grey") << 9.0f << 13 << false << 9.0f;
  }
  // Colour c shows as button c - 4, with the solid box checked for c plus 10, so 14 gives button 8
  // with the box on. Both 10 and 20 show as button 5 and store back as 1 and 11. Return in a field
  // presses the store button, and button 7 with the box off stores 3.
  void editorShowsAndStoresTheColour() {
    QFETCH(float, colour);
    QFETCH(int, button);
    QFETCH(bool, solid);
    QFETCH(float, stored);
    table(1);
    Module1::c(1, 9) = colour;
    kelvaro::showWindow(Slot::Bond);
    list().PushButton4->click();
    QVERIFY(editor().RadioButton[button]->isChecked());
    QCOMPARE(editor().CheckBox1->isChecked(), solid);
    QTest::keyClick(editor().TextField[3], Qt::Key_Return);  // the store is the default button
    QCOMPARE(Module1::c(1, 9), stored);
    editor().RadioButton[7]->click();
    editor().CheckBox1->setChecked(false);
    editor().PushButton1->click();
    QCOMPARE(Module1::c(1, 9), 3.0f);
  }

  // Opens at 425 by 450, beside the main window and 315 points below its top. Stored values are
  // read from the typed text: 1256504 becomes 12 and 155501 becomes 1, 12.7 is cut to 12, empty
  // fields give 0, 2.5(3) gives 2.5, and a line count of -2 becomes 1. The fields still show the
  // text exactly as typed.
  void editorFieldsAndPlacement() {
    table(1);
    kelvaro::showWindow(Slot::Bond);
    list().PushButton4->click();
    WindowBondEdit& e = editor();
    QCOMPARE(e.size(), QSize(425, 450));
    QVERIFY(e.StaticText2->text().endsWith("There are 12 atoms."));
    QCOMPARE(e.frameGeometry().left(), besideMain(e.width()));
    QCOMPARE(e.frameGeometry().top(), Window1::ref().frameGeometry().top() + 315);
    const char* typed[8] = {"1256504", "155501", "12.7", "", "2.5(3)", "", ".03", "-2"};
    for (int k = 1; k <= 8; ++k) e.TextField[k]->setText(typed[k - 1]);
    e.PushButton1->click();
    const float stored[8] = {12, 1, 12, 0, 2.5f, 0, 0.03f, 1};
    for (int k = 1; k <= 8; ++k) QCOMPARE(Module1::c(1, k), stored[k - 1]);
    for (int k = 1; k <= 8; ++k)
      QCOMPARE(e.TextField[k]->text(), QString(typed[k - 1]));  // as typed
  }

  // Widening the window from its 500 by 300 design size to 640 by 420 moves button 1 by the same
  // 140 and 120 points from its place at 411, 261, and the list box grows to 460 by 325.
  void listFollowsTheWindowHeight() {
    kelvaro::showWindow(Slot::Bond);
    list().resize(640, 420);
    settle();
    QCOMPARE(list().ListBox1->size(), QSize(460, 325));
    QCOMPARE(list().PushButton1->geometry().topLeft(), QPoint(411 + 140, 261 + 120));
  }

  // The editor closes with the list whether the list goes by its Close button, by its close box,
  // or through closeallwindows.
  void closingTheListClosesTheEditor() {
    table(1);
    kelvaro::showWindow(Slot::Bond);
    list().PushButton4->click();
    list().PushButton1->click();
    QVERIFY(!Module1::bondopen && !Module1::bondeditopen);
    table(1);
    kelvaro::showWindow(Slot::Bond);
    list().PushButton4->click();
    list().close();
    QVERIFY(!Module1::bondeditopen);
    kelvaro::showWindow(Slot::Bond);
    list().PushButton4->click();
    Module1::closeallwindows();
    QVERIFY(kelvaro::flagsMatchWindows());
    QVERIFY(WindowBondEdit::live() == nullptr);
  }

  // Closes every window and detaches the scripted output, so that neither outlives the test case.
  void cleanupTestCase() {
    Module1::closeallwindows();
    kelvaro::setOutput(nullptr);
  }
};

QTEST_MAIN(BondTest)
#include "test_bond.moc"

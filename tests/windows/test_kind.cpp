// The Atom Styles dialog: what it shows at opening, how Change reads the run and the choices,
// what it lists and redraws, and which windows its opening closes.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "test_styles_support.h"
#include "windows/common/rectangle.h"

using namespace stylestest;
using kelvaro::Slot;

// The program's pictures taken away and given back (the macros declare functions and must stay
// outside any namespace or class).
static void dropPictures() { Q_CLEANUP_RESOURCE(resources); }
// Registers the resources again, so the later tests in this class find the picture when the dialog
// opens.
static void restorePictures() { Q_INIT_RESOURCE(resources); }

// Drives the Atom Styles dialog through the main window's Kind button. Qt Test runs the private
// slots in the order they are declared. Before each test, init reloads the chain fixture, in which
// all 12 atoms start at code 12. Across the data rows, each expected code adds 100 for Solid and
// ten times the colour number to a last digit set by the type. For example, quadrant, colour 4 and
// Solid give 143.
class KindTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  plottest::ScriptedDialogs dialogs;
  // Holds the address of dialogs. It is declared after dialogs, so members are built in that order
  // and destroyed the other way round.
  kelvaro::QtOutput output{&dialogs};

  // The Kind button is expected to open the dialog, so live() must not be null when it is
  // dereferenced.
  static WindowKind& open() {
    Window1::ref().PushButtonKind->click();
    return *WindowKind::live();
  }
  // The main window's list: two heading rows and then one row per atom, so 14 rows for the 12-atom
  // chain.
  static QStringList report() { return rowsOf(Window1::ref().ListBox1); }
  // Atoms are numbered from 1 to natom. The result is empty when natom is 0.
  static std::vector<float> codes() {
    std::vector<float> k;
    for (Module1::Int n = 1; n <= Module1::natom; ++n) k.push_back(Module1::kind(n));
    return k;
  }

 private slots:
  // Starts the shell once for the whole class and routes the program's output through the scripted
  // dialogs.
  void initTestCase() { start(ui, quits, output); }

  void init() {
    loadChain();
    ui.messages.clear();
  }

  // First of all, before any opening has loaded the picture and kept it.
  void aMissingPictureLeavesItsAreaBlank() {
    // Removes the picture before this first opening, so no earlier opening can have loaded and
    // kept it.
    dropPictures();
    WindowKind& w = open();
    QVERIFY(w.ImageWell1->pixmap().isNull());
    // Change still works without the picture: the list is rewritten in full.
    w.PushButton1->click();
    QCOMPARE(report().size(), 14);
    w.close();
    restorePictures();
  }

  void openingShowsTheRunTheColoursAndThePicture() {
    WindowKind& w = open();
    QVERIFY(Module1::kindopen);
    QCOMPARE(w.windowTitle(), QStringLiteral("Atom Styles"));
    QCOMPARE(w.size(), QSize(400, 380));
    QCOMPARE(w.TextField1->text(), QStringLiteral("1"));
    QCOMPARE(w.TextField2->text(), QStringLiteral("12"));
    QVERIFY(w.StaticText2->text().endsWith("There are 12 atoms."));
    // The expected fill of swatch n is colours[n - 1]; the swatches are numbered from 1.
    const QColor colours[9] = {{0, 0, 0},     {255, 51, 51}, {0, 200, 0},
                               {51, 51, 255}, {255, 255, 0}, {255, 125, 0},
                               {153, 0, 153}, {0, 225, 225}, {125, 125, 125}};
    for (int n = 1; n <= 9; ++n) {
      auto* swatch = w.findChild<kelvaro::Rectangle*>(QStringLiteral("Rectangle%1").arg(n));
      QVERIFY(swatch != nullptr);
      QCOMPARE(swatch->fillColor(), colours[n - 1]);
      QCOMPARE(swatch->borderColor(), QColor(Qt::black));
      // Each colour button stands under its swatch.
      auto* button = w.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(n + 4));
      // Colour button n + 4 sits 5 pixels right of and 29 pixels below its swatch's corner. For
      // swatch 1, that is RadioButton5.
      QCOMPARE(button->geometry().topLeft(), swatch->geometry().topLeft() + QPoint(5, 29));
      // The swatches run left to right in number order. Rectangle[k] holds swatch k.
      if (n > 1) QVERIFY(swatch->x() > w.Rectangle[n - 1]->x());
    }
    // Opens on colour 1, black (RadioButton5), and type 1, Principal, with Solid off. This gives
    // code 12.
    QVERIFY(w.RadioButton[5]->isChecked());
    QCOMPARE(w.RadioButtonType->checkedId(), 1);
    QCOMPARE(w.typeButton(1)->text(), QStringLiteral("Principal"));
    QVERIFY(!w.CheckBox1->isChecked());
    QVERIFY(!w.ImageWell1->pixmap().isNull());
    QCOMPARE(w.ImageWell1->pixmap().size(), QSize(318, 80));
    QCOMPARE(w.frameGeometry().left(), besideMain(w.width()));
    QCOMPARE(w.frameGeometry().top(), Window1::ref().frameGeometry().top());
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  void blueQuadrantSolidForAtomThree() {
    WindowKind& w = open();
    // The Kind command closed every window; the plot and the key open beside the dialog.
    kelvaro::showWindow(Slot::Graph);
    kelvaro::showWindow(Slot::Key);
    QVERIFY(Module1::graphopen && Module1::keyopen && Module1::kindopen);
    // Lets the windows just shown finish their first paints, so the counter sees only paints
    // caused by Change.
    settle();
    plottest::PaintCounter paints;
    paints.watch(WindowGraph::live()->Canvas1);
    paints.watch(WindowKey::live()->Canvas1);
    const kelvaro::Color blue{51, 51, 255};
    // No atom is blue before Change, so each fill counted afterwards comes from it.
    QCOMPARE(fills(plotted(), blue), 0);

    // RadioButton8 is colour 4, the blue swatch. Type 2 is quadrant, and the box sets Solid.
    w.RadioButton[8]->click();
    w.typeButton(2)->click();
    w.CheckBox1->click();
    w.TextField1->setText("3");
    w.TextField2->setText("3");
    // The run is 3 to 3, so only atom 3 changes: 100 + 40 + 3 = 143.
    w.PushButton1->click();
    std::vector<float> expected(12, 12);
    expected[2] = 143;
    QCOMPARE(codes(), expected);
    const QStringList rows = report();
    QCOMPARE(rows.size(), 14);
    QCOMPARE(rows[0], QStringLiteral("Atoms:"));
    // Row 4 is atom 3, after the two heading rows and atoms 1 and 2. Its colour column shows 14
    // for code 143, while atom 2 shows 1 for code 12.
    QVERIFY(rows[4].startsWith("  3)     C3 "));
    QVERIFY2(rows[4].endsWith(" color 14 quadrant     "), qPrintable(rows[4]));
    QVERIFY2(rows[3].endsWith(" color 1 principal    "), qPrintable(rows[3]));
    QVERIFY(WindowKind::live() != nullptr);  // it stays open

    settle();
    QVERIFY(paints.of(WindowGraph::live()->Canvas1) >= 1);
    QVERIFY(paints.of(WindowKey::live()->Canvas1) >= 1);
    QCOMPARE(fills(plotted(), blue), 1);  // atom 3 filled blue
    QCOMPARE(fills(keyed(), blue), 1);    // and a second sample in the key
    QCOMPARE(keyed().count(kelvaro::DrawOp::Polygon), 2u);
  }

  // The first column is read as an atom number. An empty or smaller last field means the first
  // atom alone, and a last beyond the count is cut to 12. 2.9 to 3.7 gives atoms 2 and 3. A first
  // of 0, negative or empty changes nothing and leaves the list untouched. A first beyond the
  // count changes nothing but still rewrites the list.
  void runs_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("first");  // the atoms changed, first..last; none when first > last
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("listed");
    QTest::newRow("defaults") << "1"
                              << "12" << 1 << 12 << true;
    QTest::newRow("to empty") << "5"
                              << "" << 5 << 5 << true;
    QTest::newRow("to below from") << "5"
                                   << "2" << 5 << 5 << true;
    QTest::newRow("to beyond the count") << "10"
                                         << "40" << 10 << 12 << true;
    QTest::newRow("a designator code") << "1256504"
                                       << "" << 12 << 12 << true;
    QTest::newRow("a fraction") << "2.9"
                                << "3.7" << 2 << 3 << true;
    QTest::newRow("from beyond the count") << "100000"
                                           << "" << 1 << 0 << true;
    QTest::newRow("from empty") << ""
                                << "12" << 1 << 0 << false;
    QTest::newRow("from 0") << "0"
                            << "12" << 1 << 0 << false;
    QTest::newRow("from negative") << "-3"
                                   << "12" << 1 << 0 << false;
  }
  void runs() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, listed);
    WindowKind& w = open();
    // Red principal gives 22, against the fixture's 12, so every atom that changed is told apart.
    w.RadioButton[6]->click();  // red principal: 22
    w.TextField1->setText(from);
    w.TextField2->setText(to);
    // Taken after typing but before Change, to show that the refused runs do not touch the list.
    const QStringList before = report();
    w.PushButton1->click();
    for (int n = 1; n <= 12; ++n)
      QCOMPARE(Module1::kind(n), n >= first && n <= last ? 22.0f : 12.0f);
    if (listed)
      QCOMPARE(report().size(), 14);
    else
      QCOMPARE(report(), before);
    QVERIFY(ui.messages.empty());
  }

  void everyTypeAndColour_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("solid");
    QTest::addColumn<float>("code");
    QTest::newRow("hollow grey solid") << 0 << 9 << true << 194.0f;
    QTest::newRow("shaded red") << 3 << 2 << false << 21.0f;
    QTest::newRow("principal black") << 1 << 1 << false << 12.0f;
    QTest::newRow("quadrant cyan solid") << 2 << 8 << true << 183.0f;
  }
  void everyTypeAndColour() {
    QFETCH(int, type);
    QFETCH(int, colour);
    QFETCH(bool, solid);
    QFETCH(float, code);
    WindowKind& w = open();
    w.typeButton(type)->click();
    w.RadioButton[colour + 4]->click();
    w.CheckBox1->setChecked(solid);
    // Return in the last field presses Change, because Change is the dialog's default button.
    QTest::keyClick(w.TextField2, Qt::Key_Return);  // Change is the default button
    QCOMPARE(Module1::kind(7), code);
    // One type and one colour at a time: the two groups are independent.
    QCOMPARE(w.RadioButtonType->checkedId(), type);
    QVERIFY(w.RadioButton[colour + 4]->isChecked());
  }

  void noAtomsChangesNothing() {
    // Set before opening, so the fields and the count text read 0.
    Module1::natom = 0;
    WindowKind& w = open();
    QCOMPARE(w.TextField2->text(), QStringLiteral("0"));
    QVERIFY(w.StaticText2->text().endsWith("There are 0 atoms."));
    w.PushButton1->click();
    // With no atoms, Change lists only the two heading rows.
    QCOMPARE(
        report(),
        QStringList(
            {"Atoms:", "     name      x        y        z     color    type         comments"}));
  }

  void reopeningStartsAfresh() {
    WindowKind& w = open();
    w.typeButton(3)->click();
    w.RadioButton[9]->click();
    w.CheckBox1->setChecked(true);
    w.TextField1->setText("4");
    // PushButton2 closes the dialog.
    w.PushButton2->click();
    // Runs pending events before live() is checked.
    settle();
    QVERIFY(WindowKind::live() == nullptr);
    QVERIFY(!Module1::kindopen);
    WindowKind& again = open();
    // Nothing chosen before closing carries over: the type, colour, Solid box and first field are
    // back at their opening values.
    QCOMPARE(again.RadioButtonType->checkedId(), 1);
    QVERIFY(again.RadioButton[5]->isChecked());
    QVERIFY(!again.CheckBox1->isChecked());
    QCOMPARE(again.TextField1->text(), QStringLiteral("1"));
  }

  void openingClosesTheDihedralAndBondListOnly() {
    kelvaro::showWindow(Slot::Dihedral);
    kelvaro::showWindow(Slot::Bond);
    kelvaro::showWindow(Slot::Graph);
    QVERIFY(Module1::dihedralopen && Module1::bondopen);
    // Opening the dialog directly closes only the dihedral and bond lists. The Kind command closes
    // every window.
    kelvaro::showWindow(Slot::Kind);  // opened directly, not by the Kind command
    QVERIFY(!Module1::dihedralopen);
    QVERIFY(!Module1::bondopen);
    QVERIFY(Module1::graphopen);
    QVERIFY(Module1::kindopen);
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  void selectMenuKindOpensIt() {
    Module1::closeallwindows();
    // runMenuHandler returns true when it knows the menu item's name.
    QVERIFY(Window1::ref().runMenuHandler("SelectKind"));
    QVERIFY(WindowKind::live() != nullptr);
  }

  void cleanupTestCase() {
    Module1::closeallwindows();
    // Detaches the output before output and dialogs are destroyed with the test object.
    kelvaro::setOutput(nullptr);
  }
};

// Builds the application and runs the slots. The .moc include that follows supplies the Q_OBJECT
// code for a class declared in a .cpp file.
QTEST_MAIN(KindTest)
#include "test_kind.moc"

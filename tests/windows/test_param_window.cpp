// The Parameters window: its opening and closing, typing a structure and interpreting it, New,
// the arrow, the way into the Thermal Parameters window, the CIF import from the menu, and the
// layout as the window is resized.

#include <QtTest/qtestspontaneevent.h>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <functional>

#include "files/structurefile.h"
#include "model/designator.h"
#include "model/symmetry.h"
#include "model/thermal.h"
#include "test_entry_support.h"

using kelvaro::Slot;
using namespace entrytest;

// Each slot opens the Parameters window from the main window's button, fills its fields and closes
// it. Closing reads the fields into Module1, so most checks look at the stored structure after the
// window is gone. init starts each slot with an empty structure and no messages.
class ParamWindowTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;

  // This returns the window that the click made live.
  static WindowParam& open() {
    Window1::ref().PushButtonParameters->click();
    return *WindowParam::live();
  }

  // The cell is 10, 10, 10, 90, 90, 90 with identity and inversion, one centring vector and three
  // atoms. Two operators times two lattice points gives the four elements that later slots expect.
  static void typeStructure(WindowParam& w) {
    QLineEdit* cell[] = {w.TextField3, w.TextField4, w.TextField5,
                         w.TextField6, w.TextField7, w.TextField8};
    const char* values[] = {"10", "10", "10", "90", "90", "90"};
    for (int k = 0; k < 6; ++k) cell[k]->setText(values[k]);
    w.TextField9->setPlainText("x, y, z\n-x, -y, -z");
    w.TextField11->setText(".5,.5,0");
    w.TextField10->setPlainText("C1, 0.1, 0.2, 0.3\nO1, 0.2, 0.3, 0.4\nN1, 0.3, 0.4, 0.5");
  }

 private slots:
  void initTestCase() { start(ui, quits); }

  void init() { startFresh(ui); }

  void openingWithoutAStructure() {
    WindowParam& w = open();
    QVERIFY(Module1::Paramopen);
    QCOMPARE(w.windowTitle(), QStringLiteral("Parameters"));
    QCOMPARE(w.size(), QSize(900, 600));
    QCOMPARE(w.TextField9->toPlainText(), QStringLiteral("x, y, z"));
    QCOMPARE(w.ListBox1->count(), 6);
    // The sixth row of the matrix list is the column heading for the three translations and their
    // rotation rows.
    QCOMPARE(w.ListBox1->item(5)->text(),
             QStringLiteral("  T1  R11 R12 R13    T2  R21 R22 R23    T3  R31 R32 R33"));
    QCOMPARE(w.StaticText6->text() + w.StaticText7->text() + w.StaticText8->text(),
             QString::fromUtf8("\xCE\xB1\xCE\xB2\xCE\xB3"));
    // The three angle labels show α, β and γ in the Symbol font.
    for (QLabel* greek : {w.StaticText6, w.StaticText7, w.StaticText8})
      QCOMPARE(greek->font().family(), QStringLiteral("Symbol"));
    QCOMPARE(w.TextField10->toPlainText(), QString());
    QCOMPARE(Module1::translate, 0);
    QVERIFY(w.PushButton2->isDefault());
    w.PushButton2->click();
    QVERIFY(!Module1::Paramopen);
    QVERIFY(WindowParam::live() == nullptr);
    // Closing the empty window stores one element and writes the report, which starts with the
    // cell heading.
    QCOMPARE(Module1::nsym, 1);  // the "x, y, z" the window was made with
    QCOMPARE(Window1::ref().ListBox1->item(0)->text(), QStringLiteral("Cell parameters:"));
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  // Tab walks the fields and buttons in reading order; the arrow is no tab stop.
  void tabOrder() {
    WindowParam& w = open();
    const QList<QWidget*> expected = {w.TextField1,  w.TextField2,  w.PushButton6, w.TextField3,
                                      w.TextField4,  w.TextField5,  w.TextField6,  w.TextField7,
                                      w.TextField8,  w.PushButton2, w.TextField9,  w.ListBox1,
                                      w.TextField11, w.PushButton1, w.TextField10, w.ListBox2,
                                      w.PushButton4, w.PushButton5, w.PushButton3};
    QList<QWidget*> walked = {w.TextField1};
    // The walk keeps only widgets that take Tab focus and stops on returning to TextField1. The
    // cap of 60 ends it even if the chain never comes back.
    for (QWidget* next = w.TextField1->nextInFocusChain();
         next != w.TextField1 && walked.size() < 60; next = next->nextInFocusChain())
      if (next->focusPolicy() & Qt::TabFocus) walked.push_back(next);
    QCOMPARE(walked, expected);
    w.close();
  }

  // Typing a centred structure: Interpret lists four elements, a second Interpret adds none, and
  // the window opened again shows the angles with four decimals and no centering.
  void typedCentredStructure() {
    WindowParam& w = open();
    typeStructure(w);
    w.PushButton1->click();
    QCOMPARE(w.ListBox1->count(), 4);
    QCOMPARE(w.ListBox2->count(), 3);
    QCOMPARE(w.ListBox2->item(0)->text(),
             QStringLiteral("  1)     C1  0.10000  0.20000  0.30000   aniso "));
    // A second Interpret leaves four elements, so the centring is not applied to the elements
    // twice.
    w.PushButton1->click();
    QCOMPARE(w.ListBox1->count(), 4);
    // Interpret leaves the typed angle as it was; only reopening reformats it as "90.0000".
    QCOMPARE(w.TextField6->text(), QStringLiteral("90"));
    w.close();
    QCOMPARE(Module1::nsym, 4);
    QCOMPARE(Module1::natom, 3);
    QVERIFY(Window1::ref().PushButtonGraph->isVisible());

    WindowParam& again = open();
    QCOMPARE(again.TextField6->text(), QStringLiteral("90.0000"));
    // The centring is folded into the four stored elements, so reopening shows an empty centring
    // field.
    QCOMPARE(again.TextField11->text(), QString());
    QCOMPARE(again.ListBox1->count(), 4);
    QCOMPARE(lines(again.TextField10).size(), 3);
    again.close();
    QCOMPARE(Module1::nsym, 4);
  }

  void newEmptiesTheWindowAndClosingStoresAnEmptyStructure() {
    WindowParam& w = open();
    typeStructure(w);
    w.TextField1->setText("a title");
    w.PushButton1->click();
    // The thermal text is set here to show that New clears it.
    Module1::thermal = "C1 0.01 0.01 0.01 0 0 0 8\r";
    Window1::ref().ParametersNew_Action();  // closes the window, then presses New in a new one
    WindowParam& fresh = *WindowParam::live();
    for (QLineEdit* field : {fresh.TextField1, fresh.TextField2, fresh.TextField3, fresh.TextField8,
                             fresh.TextField11})
      QCOMPARE(field->text(), QString());
    QCOMPARE(fresh.TextField9->toPlainText(), QString());
    QCOMPARE(fresh.TextField10->toPlainText(), QString());
    QCOMPARE(fresh.ListBox1->count(), 6);
    QCOMPARE(fresh.ListBox1->item(0)->text(),
             QStringLiteral("Equivalent position transformations in matrix form,"));
    QCOMPARE(fresh.ListBox2->count(), 0);
    QCOMPARE(Module1::thermal, std::string());
    fresh.PushButton2->click();
    // The emptied cell fields leave the stored cell at the earlier 10 and 90 values, while the
    // elements and atoms go to 0.
    QCOMPARE(Module1::a(1), 10.0f);
    QCOMPARE(Module1::a(7), 90.0f);
    QCOMPARE(Module1::nsym, 0);
    QCOMPARE(Module1::natom, 0);
    QCOMPARE(Window1::ref().ListBox1->item(1)->text(), QStringLiteral("10, 10, 10, 90, 90, 90"));
  }

  void arrowChoosesTheDirectionOfTheNextInterpret() {
    WindowParam& w = open();
    typeStructure(w);
    w.PushButton1->click();
    QCOMPARE(w.FacingDirection, 0);
    // Each press of the arrow flips FacingDirection and sets translate to 1.
    QTest::mousePress(w.PopupArrow1, Qt::LeftButton);
    QCOMPARE(w.FacingDirection, 1);
    QCOMPARE(Module1::translate, 1);
    w.TextField10->setPlainText("Xx, 0.9, 0.9, 0.9");
    // With translate at 1, Interpret writes the model into the fields and discards the typed Xx
    // row. It then sets translate back to 0, and FacingDirection keeps its value.
    w.PushButton1->click();  // shows the model again
    QVERIFY(w.TextField10->toPlainText().startsWith("C1,  0.10000"));
    QCOMPARE(Module1::translate, 0);
    QCOMPARE(w.FacingDirection, 1);
    QTest::mousePress(w.PopupArrow1, Qt::LeftButton);
    QCOMPARE(w.FacingDirection, 0);
    QCOMPARE(Module1::translate, 1);
    w.TextField10->setPlainText("Xx, 0.9, 0.9, 0.9");
    // Closing stores the typed Xx row even though the arrow was just pressed.
    w.close();  // closing reads the fields whatever the arrow shows
    QCOMPARE(Module1::natom, 1);
    QCOMPARE(Module1::chem(1), std::string("Xx"));
  }

  // A close the user asks for (the Close button, the Thermal button, the close box) whose reading
  // is refused leaves the window open with the text as typed, the structure as it was, and one
  // message naming the value; a close of all windows still closes it.
  void aRefusedReadingKeepsTheWindowAndTheTyping() {
    WindowParam& w = open();
    typeStructure(w);
    w.PushButton2->click();
    QCOMPARE(Module1::natom, 3);
    // The lambda reuses the live window or opens a new one, types an out-of-range β and a new
    // atom, and then tries one way of closing. Afterwards the window must still be live with the
    // text as typed, and the stored atoms, β and the Thermal flag must be unchanged.
    const auto keep = [](const std::function<void(WindowParam&)>& close) {
      WindowParam& again = WindowParam::live() != nullptr ? *WindowParam::live() : open();
      again.TextField7->setText("1e40");
      again.TextField10->setPlainText("C1, 0.1, 0.2, 0.3\nCl9, 0.5, 0.5, 0.5");
      close(again);
      QVERIFY(WindowParam::live() == &again);
      QVERIFY(Module1::Paramopen);
      QCOMPARE(again.TextField7->text(), QStringLiteral("1e40"));
      QVERIFY(again.TextField10->toPlainText().contains("Cl9"));
      QCOMPARE(Module1::natom, 3);
      QCOMPARE(Module1::a(8), 90.0f);
      QVERIFY(!Module1::Thermalopen);
    };
    keep([](WindowParam& p) { p.PushButton2->click(); });
    // The Close button refuses with exactly one message, and that message names 1e40.
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY(ui.messages[0].find("1e40") != std::string::npos);
    keep([](WindowParam& p) { p.PushButton3->click(); });
    keep([](WindowParam& p) {
      QCloseEvent box;
      // The event is marked spontaneous so the window treats it as the user's close box, not a
      // close from code.
      QSpontaneKeyEvent::setSpontaneous(&box);
      QCoreApplication::instance()->notify(&p, &box);  // as the window system sends it
      QVERIFY(!box.isAccepted());
    });
    // There are three messages, one for each refused close.
    QCOMPARE(ui.messages.size(), std::size_t(3));
    // Mended, the close box reads it once and closes.
    WindowParam& p = *WindowParam::live();
    p.TextField7->setText("95");
    QCloseEvent box;
    QSpontaneKeyEvent::setSpontaneous(&box);
    QCoreApplication::instance()->notify(&p, &box);  // as the window system sends it
    QVERIFY(box.isAccepted());
    // The window is deleted later, so the posted deferred deletes must run before live() reads
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowParam::live() == nullptr);
    // The reading that the first attempt refused now stores two atoms, with Cl9 second, and β as
    // 95, with no further message.
    QCOMPARE(Module1::natom, 2);
    QCOMPARE(Module1::chem(2), std::string("Cl9"));
    QCOMPARE(Module1::a(8), 95.0f);
    QCOMPARE(ui.messages.size(), std::size_t(3));
    // Closing all windows does not wait for a mend.
    open().TextField7->setText("1e40");
    // closeallwindows closes despite the bad β and does not store it: a(8) keeps 95.
    Module1::closeallwindows();
    QVERIFY(!Module1::Paramopen);
    QCOMPARE(Module1::a(8), 95.0f);
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  // The window shows translations to three decimals; opening and closing it, again and again,
  // gives back the thirds and sixths of a 6_1 screw axis, and a Save writes them whole.
  void translationsSurviveOpeningAndClosing() {
    WindowParam& w = open();
    QLineEdit* cell[] = {w.TextField3, w.TextField4, w.TextField5,
                         w.TextField6, w.TextField7, w.TextField8};
    const char* values[] = {"10", "10", "60", "90", "90", "120"};
    for (int k = 0; k < 6; ++k) cell[k]->setText(values[k]);
    w.TextField9->setPlainText(
        "x,y,z\n-y,x-y,z+1/3\n-x+y,-x,z+2/3\n-x,-y,z+1/2\ny,-x+y,z+5/6\nx-y,x,z+1/6");
    w.TextField10->setPlainText("C1, 0.1, 0.2, 0.05\nC2, 0.3, 0.1, 0.07");
    w.PushButton2->click();
    for (int round = 0; round < 3; ++round) {
      WindowParam& again = open();
      // The field shows the sixth as ".167", but ts still equals float(1/3) and float(1/6) after
      // each of the three rounds. The three-decimal text is therefore never what gets stored back.
      QVERIFY(again.TextField9->toPlainText().contains("+x-y,+x,.167+z"));
      again.PushButton2->click();
      QCOMPARE(Module1::nsym, 6);
      QCOMPARE(Module1::ts(3, 2), float(1.0 / 3));
      QCOMPARE(Module1::ts(3, 6), float(1.0 / 6));
    }
    const std::string saved = Module1::structureText();
    // The saved text writes the translations with four decimals: .1667 and .3333.
    QVERIFY(saved.find(",.0000  1x  0y  0z ,.1667  0x  0y  1z ") != std::string::npos);
    QVERIFY(saved.find(",.3333  0x  0y  1z ") != std::string::npos);
    QVERIFY(ui.messages.empty());
  }

  // A symmetry line that makes no element is refused naming it; the window stays open with the
  // typing, and the structure stays as it was.
  void aSymmetryLineThatIsNoElementKeepsTheWindow() {
    WindowParam& w = open();
    typeStructure(w);
    w.PushButton2->click();
    QCOMPARE(Module1::nsym, 4);
    WindowParam& again = open();
    // "-x,-y" has only two parts, so it makes no element; the message quotes the line.
    again.TextField9->setPlainText("x, y, z\n-x,-y");
    again.PushButton2->click();
    QVERIFY(WindowParam::live() == &again);
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY(ui.messages[0].find("\"-x,-y\"") != std::string::npos);
    QCOMPARE(again.TextField9->toPlainText(), QStringLiteral("x, y, z\n-x,-y"));
    QCOMPARE(Module1::nsym, 4);
    QCOMPARE(Module1::matsym(2), std::string("-x,-y,-z"));
    // Spaces around the signs are accepted, and the whole translation 1 does not appear in the
    // stored "-x,-y,+z".
    again.TextField9->setPlainText("x, y, z\n1 - x, - y, z");
    again.PushButton2->click();
    QVERIFY(WindowParam::live() == nullptr);
    QCOMPARE(Module1::matsym(2), std::string("-x,-y,+z"));
    QCOMPARE(ui.messages.size(), std::size_t(1));
  }

  // Return pressed at the start of a field, or a blank line pasted between groups of lines,
  // leaves every line read: a loaded structure keeps its elements, atoms and selection.
  void aBlankLineTypedKeepsEveryLine() {
    Module1::open(std::string(KELVARO_TEST_DATA) + "/files_c2c_2204100.zrv");
    QCOMPARE(Module1::nsym, 8);
    const std::int64_t atoms = Module1::natom;
    QVERIFY(atoms > 30);
    const std::string last = Module1::chem(atoms);
    // Three selected atoms are set up so the slot can check that the selection survives the
    // reading.
    Module1::latom = 3;
    for (std::int64_t k = 1; k <= 3; ++k) Module1::atomsid(k) = Module1::designatorCode(k);
    WindowParam& w = open();
    for (QPlainTextEdit* field : {w.TextField9, w.TextField10}) {
      // Return at the start of each field puts an empty first line above the text.
      field->moveCursor(QTextCursor::Start);
      QTest::keyClick(field, Qt::Key_Return);
    }
    // A line holding only a tab and a space is inserted before block 10 of the atom field.
    QTextCursor middle(w.TextField10->document()->findBlockByNumber(10));
    middle.insertText("\t \n");
    w.PushButton2->click();
    QVERIFY(WindowParam::live() == nullptr);
    QVERIFY(ui.messages.empty());
    QCOMPARE(Module1::nsym, 8);
    QCOMPARE(Module1::natom, atoms);
    QCOMPARE(Module1::latom, std::int64_t(3));
    QCOMPARE(Module1::chem(atoms), last);
    WindowParam& again = open();
    QCOMPARE(lines(again.TextField9).size(), 8);
    again.PushButton2->click();
    QCOMPARE(Module1::nsym, 8);
  }

  // A value that is no number keeps the window open with the typing, the structure unchanged.
  void aValueThatIsNoNumberKeepsTheWindow() {
    WindowParam& w = open();
    typeStructure(w);
    w.PushButton2->click();
    QCOMPARE(Module1::natom, 3);
    WindowParam& again = open();
    // The extra row is appended after the atoms that the earlier close wrote back.
    const QString typed = again.TextField10->toPlainText() + "C7, 0.1, abc, 0.3\n";
    again.TextField10->setPlainText(typed);
    again.PushButton2->click();
    QVERIFY(WindowParam::live() == &again);
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY(ui.messages[0].find("\"C7, 0.1, abc, 0.3\"") != std::string::npos);
    QVERIFY(ui.messages[0].find("its y coordinate, abc, is not a number") != std::string::npos);
    QCOMPARE(again.TextField10->toPlainText(), typed);
    QCOMPARE(Module1::natom, 3);
    // A decimal comma in a cell edge is refused by Interpret as well, with a message that starts
    // with the exact sentence, and b stays 10.
    again.TextField4->setText("9,3");
    again.TextField10->setPlainText("C1, 0.1, 0.2, 0.3");
    again.PushButton1->click();
    QCOMPARE(ui.messages.size(), std::size_t(2));
    QVERIFY(ui.messages[1].find("The cell edge b (9,3) is not a number.") == 0);
    QCOMPARE(again.TextField4->text(), QStringLiteral("9,3"));
    QCOMPARE(Module1::natom, 3);
    QCOMPARE(Module1::a(2), 10.0f);
    again.TextField4->setText("9.3");
    // Only C1 is left in the atom field, so closing stores one atom, with b at 9.3.
    again.PushButton2->click();
    QVERIFY(WindowParam::live() == nullptr);
    QCOMPARE(Module1::natom, 1);
    QCOMPARE(Module1::a(2), 9.3f);
  }

  // Operators, centrings and atom-site rows as users paste them: each is read as meant, and
  // closing and opening the window again keeps it; or it is refused naming what cannot be read,
  // and the window stays open with the typing.
  void pastedTextReadsAsMeantOrIsRefused_data() {
    // The rows give text to paste into the symmetry, centring and atom fields. A non-empty refusal
    // is a piece of the expected message; otherwise the rows give the stored element count,
    // element 2 as printed and the first atom's radius.
    QTest::addColumn<QString>("symmetry");
    QTest::addColumn<QString>("centering");
    QTest::addColumn<QString>("atoms");
    QTest::addColumn<QString>("refusal");  // a part of the message; empty: read as meant
    QTest::addColumn<int>("elements");
    QTest::addColumn<QString>("second");  // element 2 as printed
    QTest::addColumn<double>("radius");   // of the last atom
    const QString c1 = "C1, 0.1, 0.2, 0.3";
    // U+2212 reads as a minus. z−1/4 is stored as .750+z, with the translation raised by 1 into
    // the range 0 to 1.
    QTest::newRow("Unicode minus") << QString::fromUtf8("x, y, z\n-x, y, z\u22121/4") << "" << c1
                                   << "" << 2 << "-x,+y,.750+z" << 0.2;
    QTest::newRow("en dash") << QString::fromUtf8("x, y, z\nx+1/2, y, z\u20131/4") << "" << c1 << ""
                             << 2 << ".500+x,+y,.750+z" << 0.2;
    QTest::newRow("SYMM") << "x, y, z\nSYMM -X+Y, Y, -Z"
                          << "" << c1 << "" << 2 << "-x+y,+y,-z" << 0.2;
    // Characters that cannot be read are refused, and the message names the character and its code
    // point.
    QTest::newRow("half sign") << QString::fromUtf8("x, y, z\nx+\u00BD, y+\u00BD, z") << "" << c1
                               << QString::fromUtf8("it holds \"\u00BD\" (U+00BD)") << 0 << ""
                               << 0.0;
    QTest::newRow("combining bar")
        << QString::fromUtf8("x, y, z\nx\u0304, y+1/2, z\u0304") << "" << c1
        << QString::fromUtf8("it holds \"\u0304\" (U+0304)") << 0 << "" << 0.0;
    // Three operators with the centring 2/3,1/3,1/3 give nine elements, so the lattice points are
    // (0,0,0), (2/3,1/3,1/3) and (1/3,2/3,2/3).
    QTest::newRow("R centring") << "x,y,z\n-y,x-y,z\n-x+y,-x,z"
                                << "2/3,1/3,1/3" << c1 << "" << 9 << "-y,+x-y,+z" << 0.2;
    // Space-separated centring works: two operators times two points gives four.
    QTest::newRow("C centring") << "x,y,z\n-x,-y,-z"
                                << ".5 .5 0" << c1 << "" << 4 << "-x,-y,-z" << 0.2;
    // A Uiso of 0.25 gives a radius of sqrt(0.25) = 0.5. Biso is divided by 8π² first, and a bare
    // value with no type is taken as U.
    QTest::newRow("Uiso above 0.2") << "x, y, z"
                                    << ""
                                    << "O1W O 0.1 0.2 0.3 0.25(2) Uiso 1 1 d . . ."
                                    << "" << 1 << "" << 0.5;
    QTest::newRow("Biso") << "x, y, z"
                          << ""
                          << "Si1 Si 0.1 0.2 0.3 0.15 Biso 1"
                          << "" << 1 << "" << std::sqrt(0.15 / Module1::eightPiSquared);
    QTest::newRow("no ADP type") << "x, y, z"
                                 << ""
                                 << "C2 C 0.1 0.2 0.3 0.03"
                                 << "" << 1 << "" << std::sqrt(0.03);
    QTest::newRow("unknown place") << "x, y, z"
                                   << ""
                                   << "O2 O ? ? ? 0.02 Uiso 1"
                                   << "its x coordinate, ?, is unknown" << 0 << "" << 0.0;
    QTest::newRow("decimal comma")
        << "x, y, z"
        << ""
        << "O1 O 0,3 0,35 0,45"
        << "it holds a decimal comma in 0,3, where numbers take a point" << 0 << "" << 0.0;
    QTest::newRow("decimal comma in U") << "x, y, z"
                                        << ""
                                        << "O1 O 0.3 0.35 0.45 0,025"
                                        << "it holds a decimal comma in 0,025" << 0 << "" << 0.0;
    // A row with no displacement value gives a radius of 0.2, as c1 does in the rows above.
    QTest::newRow("comma form") << "x, y, z"
                                << ""
                                << "C1,0,0,0"
                                << "" << 1 << "" << 0.2;
  }

  void pastedTextReadsAsMeantOrIsRefused() {
    QFETCH(QString, symmetry);
    QFETCH(QString, centering);
    QFETCH(QString, atoms);
    QFETCH(QString, refusal);
    QFETCH(int, elements);
    QFETCH(QString, second);
    QFETCH(double, radius);
    WindowParam& w = open();
    for (QLineEdit* field : {w.TextField3, w.TextField4, w.TextField5}) field->setText("10");
    w.TextField9->setPlainText(symmetry);
    w.TextField11->setText(centering);
    w.TextField10->setPlainText(atoms);
    w.PushButton2->click();
    // On a refusal the window stays with both texts as pasted and nothing stored. A plain
    // structure then closes it, so the next row starts with no window.
    if (!refusal.isEmpty()) {
      QVERIFY(WindowParam::live() == &w);
      QCOMPARE(ui.messages.size(), std::size_t(1));
      QVERIFY2(QString::fromStdString(ui.messages[0]).contains(refusal), ui.messages[0].c_str());
      QCOMPARE(w.TextField9->toPlainText(), symmetry);
      QCOMPARE(w.TextField10->toPlainText(), atoms);
      QCOMPARE(Module1::natom, std::int64_t(0));
      w.TextField9->setPlainText("x, y, z");
      w.TextField10->setPlainText("C1, 0.1, 0.2, 0.3");
      w.PushButton2->click();
      QVERIFY(WindowParam::live() == nullptr);
      return;
    }
    QVERIFY(ui.messages.empty());
    QVERIFY(WindowParam::live() == nullptr);
    // A second round of opening and closing, with the centring field now empty, must give the same
    // elements, atom and radius.
    for (int round = 0; round < 2; ++round) {
      QCOMPARE(Module1::nsym, std::int64_t(elements));
      if (!second.isEmpty()) QCOMPARE(QString::fromStdString(Module1::matsym(2)), second);
      QCOMPARE(Module1::natom, std::int64_t(1));
      QVERIFY(std::fabs(Module1::ev(1, 1) - radius) < 1e-5);
      open().PushButton2->click();  // opened and closed again, with the centring field empty
      QVERIFY(ui.messages.empty());
    }
  }

  // Anisotropic values typed in Thermal Parameters for atoms pasted as atom-site rows stay through
  // every later reading of the rows, which give their U to atoms without them.
  void anisotropicValuesStandOverPastedRows() {
    WindowParam& w = open();
    for (QLineEdit* field : {w.TextField3, w.TextField4, w.TextField5}) field->setText("10");
    w.TextField10->setPlainText(
        "C1 C 0.1 0.2 0.3 0.03 Uani 1 1 d . . .\nC2 C 0.3 0.2 0.1 0.04 Uani 1 1 d . . .");
    // PushButton3 reads the rows and opens Thermal Parameters.
    w.PushButton3->click();  // Include anisotropic
    WindowThermal& t = *WindowThermal::live();
    t.TextField1->setPlainText("C1 0.02 0.03 0.04 0 0 0 8\nC2 0.04 0 0 0 0 0 6");
    t.PushButton2->click();
    // tp(7, 1) holds the last value of C1's thermal row, 8.
    QCOMPARE(Module1::tp(7, 1), 8.0f);
    WindowParam& again = open();
    again.PushButton1->click();  // Interpret
    again.PushButton2->click();
    QVERIFY(ui.messages.empty());
    QCOMPARE(Module1::tp(7, 1), 8.0f);
    // After a new Interpret and close, C1 keeps U22 0.03 and C2 keeps U11 0.04 as typed in
    // Thermal. The pasted Uani values do not replace them.
    QCOMPARE(Module1::tp(2, 1), 0.03f);
    QCOMPARE(Module1::tp(7, 2), 6.0f);
    QCOMPARE(Module1::tp(1, 2), 0.04f);
  }

  void includeAnisotropicReadsTheFieldsFirst() {
    WindowParam& w = open();
    typeStructure(w);
    // The button closes the Parameters window itself and opens Thermal with one row per typed
    // atom. N1 had no values, so its row starts with zeros.
    w.PushButton3->click();
    QVERIFY(WindowParam::live() == nullptr);
    QVERIFY(Module1::Thermalopen);
    WindowThermal& t = *WindowThermal::live();
    QCOMPARE(lines(t.TextField1).size(), 3);
    QVERIFY(lines(t.TextField1)[2].startsWith("    N1,  0.00000"));
    QCOMPARE(t.ListBox2->count(), 3);
    t.close();
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  // Opening and closing keep a long name whole; the list shows its last six characters.
  void longNamesSurviveOpeningAndClosing() {
    WindowParam& w = open();
    w.TextField9->setPlainText("x, y, z");
    w.TextField10->setPlainText("Carbon12, 0.1, 0.2, 0.3, 0.025\nO1', 0.2, 0.3, 0.4");
    w.close();
    QCOMPARE(Module1::chem(1), std::string("Carbon12"));
    // The fifth value becomes tp(1, 1), and the atom gets 6 in tp(7, 1).
    QCOMPARE(Module1::tp(1, 1), 0.025f);
    QCOMPARE(Module1::tp(7, 1), 6.0f);
    WindowParam& again = open();
    // The list shows only six characters of the name, starting at column 5.
    QCOMPARE(again.ListBox2->item(0)->text().mid(5, 6), QStringLiteral("rbon12"));
    QVERIFY(again.TextField10->toPlainText().startsWith("Carbon12,"));
    again.close();
    QCOMPARE(Module1::chem(1), std::string("Carbon12"));
    // Opening and closing Thermal Parameters also keeps the full name.
    WindowThermal::Show();
    WindowThermal::Close();
    QCOMPARE(Module1::chem(1), std::string("Carbon12"));
    QVERIFY(ui.messages.empty());
  }

  // Import CIF from the menu, Close: the report shows the file's cell, space group, symmetry
  // elements and atoms; Modify, change a coordinate, Close: the inventory shows the new value.
  void importFromTheMenuThenModify() {
    // The queued path is the answer that the next file dialog returns.
    ui.openAnswers.push_back(cifFile("c2c_2204100.cif"));
    Window1::ref().ParametersImportCIF_Action();
    WindowParam& w = *WindowParam::live();
    QCOMPARE(w.TextField1->text(), QStringLiteral("C23 H27 Cl4 N5 O3 P3"));
    QCOMPARE(w.TextField7->text(), QStringLiteral("95.23"));
    QCOMPARE(w.ListBox1->count(), 8);
    QCOMPARE(w.ListBox2->count(), 67);
    QCOMPARE(Module1::filename, std::string("c2c_2204100.cif"));
    w.PushButton2->click();
    QListWidget* report = Window1::ref().ListBox1;
    QCOMPARE(report->item(1)->text(), QStringLiteral("18.531, 13.431, 24.043, 90, 95.23, 90"));
    QVERIFY(hasRow(report, "Symmetry matrices for space group C 2/c"));
    QVERIFY(!report->findItems(" 8) .5000", Qt::MatchStartsWith).isEmpty());
    QVERIFY(!report->findItems("Cl1", Qt::MatchContains).isEmpty());
    QVERIFY(Window1::ref().PushButtonGraph->isVisible());

    Window1::ref().ParametersModify_Action();
    WindowParam& m = *WindowParam::live();
    QString text = m.TextField10->toPlainText();
    QVERIFY(text.startsWith("Cl1,  0.18455,"));
    // Only the first line, up to its newline, is replaced, so the other 66 atoms stay as they are.
    text.replace(0, text.indexOf('\n'), "Cl1,  0.25000,  0.36564,  0.01082,  0.0928, 1 atom");
    m.TextField10->setPlainText(text);
    m.PushButton2->click();
    QCOMPARE(Module1::pp(1, 1), 0.25f);
    QVERIFY(!report->findItems("0.25000", Qt::MatchContains).isEmpty());
    QVERIFY(ui.messages.empty());
  }

  void cancelledOrRefusedImportChangesNothing() {
    WindowParam& w = open();
    typeStructure(w);
    // No answer is queued, so the dialog returns nothing and the fields keep the typing.
    w.PushButton4->click();  // the file dialog is cancelled
    QCOMPARE(w.TextField11->text(), QStringLiteral(".5,.5,0"));
    ui.openAnswers.push_back(cifFile("syntax/unterminated-strings.cif"));
    w.PushButton4->click();
    // A file that cannot be read gives one message and leaves the atoms and the stored filename
    // unchanged.
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QCOMPARE(lines(w.TextField10).size(), 3);
    QCOMPARE(Module1::filename, std::string());
    w.close();
  }

  // What an import leaves out is said once, after the import, and reading the fields again says
  // nothing more.
  void whatAnImportLeavesOutIsSaidOnce() {
    QTemporaryDir dir;
    const std::string path = dir.filePath("left_out.cif").toStdString();
    // The file has a cell and three atoms, O1 with an unknown x, and no symmetry operators.
    std::ofstream(path) << "data_x\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
                           "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                           "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                           "_atom_site_fract_z\nC1 .1 .2 .3\nO1 ? .5 .6\nN1 .7 .8 .9\n";
    WindowParam& w = open();
    typeStructure(w);
    ui.openAnswers.push_back(path);
    w.PushButton4->click();
    // Both notes come in one message, joined by \r. Two atoms are listed and the centring field is
    // emptied.
    QCOMPARE(ui.messages,
             std::vector<std::string>{"Left out, as their coordinates are unknown: O1.\rThe file "
                                      "gives no symmetry operators: the atoms are taken as they "
                                      "stand (x, y, z)."});
    QCOMPARE(w.ListBox2->count(), 2);
    QCOMPARE(w.TextField11->text(), QString());
    w.PushButton1->click();
    w.close();
    // Interpret and close add no message, and the two atoms are stored.
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QCOMPARE(Module1::natom, std::int64_t(2));
  }

  void resizeFollowsTheLayoutRule_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("atoms");
    QTest::addColumn<QRect>("atomList");
    QTest::addColumn<int>("symmetryWidth");
    QTest::addColumn<QRect>("matrices");
    // At 900 × 600 the atom field and list together span 473 + 5 + 387 = 865 = 900 − 35, and their
    // height is 600 − 295 = 305. At 700 × 500 this gives 665 and 205. Below a height of 295 the
    // height is held at 0.
    QTest::newRow("900 x 600") << QSize(900, 600) << QRect(20, 260, 473, 305)
                               << QRect(498, 260, 387, 305) << 301 << QRect(326, 118, 559, 86);
    QTest::newRow("700 x 500") << QSize(700, 500) << QRect(20, 260, 363, 205)
                               << QRect(388, 260, 297, 205) << 230 << QRect(255, 118, 429, 86);
    QTest::newRow("below 295") << QSize(600, 200) << QRect(20, 260, 308, 0)
                               << QRect(333, 260, 252, 0) << 196 << QRect(221, 118, 364, 86);
  }
  void resizeFollowsTheLayoutRule() {
    QFETCH(QSize, size);
    WindowParam& w = open();
    w.resize(size);
    // processEvents lets the resize reach the layout before the geometry is read.
    QCoreApplication::processEvents();
    QTEST(w.TextField10->geometry(), "atoms");
    QTEST(w.ListBox2->geometry(), "atomList");
    QTEST(w.TextField9->width(), "symmetryWidth");
    QTEST(w.ListBox1->geometry(), "matrices");
    QCOMPARE(w.StaticText13->x(), w.ListBox1->x());
    QCOMPARE(w.StaticText13->width(), w.ListBox1->width());
    QCOMPARE(w.StaticText14->x(), w.ListBox2->x());
    QCOMPARE(w.StaticText14->width(), w.ListBox2->width());
    // At a width of 900 the Close button sits at x = 807.
    QCOMPARE(w.PushButton2->x(), size.width() - 93);  // anchored to the right
    w.close();
  }
};

QTEST_MAIN(ParamWindowTest)
#include "test_param_window.moc"

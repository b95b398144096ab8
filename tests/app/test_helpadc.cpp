// The designator code help window: its text, one window for any number of Help presses, its
// open flag through every way of closing it.

#include <QLabel>

#include "shell_fixture.h"

using namespace shelltest;
using kelvaro::Slot;

// Every slot shares one started program and one test UI, and QtTest runs the slots in the order
// declared, so each slot closes the help window before the next one begins.
class HelpTest : public QObject {
  Q_OBJECT
  TestUi ui;
  // Given to startProgram together with ui; no test in this file reads it.
  int quits = 0;

 private slots:
  // initTestCase runs once before the first test: it starts the program and then fires the opening
  // event.
  void initTestCase() {
    startProgram(ui, quits);
    App::Event_Opening();
  }

  void showsTheHelpTextExactly() {
    // The closing test checks the open flag straight after calling ref(), so ref() is expected to
    // bring the window up and not only return it.
    WindowHelpADC& help = WindowHelpADC::ref();
    QCOMPARE(help.windowTitle(), QStringLiteral("Atom Designator Codes and Runs"));
    QCOMPARE(help.size(), QSize(600, 375));
    const QStringList expected = {
        "Individual atoms are referred to by a seven digit ATOM DESIGNATOR CODE:",
        "- The first digit(s) refer to the atoms in the order entered.",
        "- The last two digits refer to the symmetry equivalent positions in the order entered.",
        "- The middle three digits refer to translations along the abc directions, each digit "
        "referring to one axis direction. ",
        "   555 is no movement, ",
        "   655 is one unit cell translation along a, ",
        "   554 is minus one unit cell translation along c, and ",
        "   656 is one unit cell translation along both a and c.",
        "Thus 1256504 (think of this as 12 565 04) is the twelfth atom in the original atom list "
        "moved by the fourth symmetry element in the equivalent positions list, followed by "
        "translation of one unit cell along b.",
        "",
        "Sets of atoms are described by atom RUNS.",
        "For example, from 1 to 3 indicates 155501, 255501, 355501.",
        "For example, from 154501 to 365503 indicates",
        " 154501, 254501, 354501, 155501, 255501, 355501, 165501, 265501, 365501, ",
        " 154502, 254502, 354502, 155502, 255502, 355502, 165502, 265502, 365502, ",
        " 154503, 254503, 354503, 155503, 255503, 355503, 165503, 265503, 365503."};
    // The label separates lines with '\n' and helpText() separates them with '\r', so each is
    // split on its own separator and then compared with the same list. The empty entry is the
    // blank line between the code paragraph and the runs paragraph.
    QCOMPARE(help.StaticText1->text().split(QLatin1Char('\n')), expected);
    QCOMPARE(QString::fromStdString(WindowHelpADC::helpText()).split(QLatin1Char('\r')), expected);
    QVERIFY(help.PushButton1->isDefault());
    // The OK button hides no part of the text.
    const QRect text = help.StaticText1->fontMetrics().boundingRect(
        QRect(0, 0, help.StaticText1->width(), 10000), Qt::TextWordWrap, help.StaticText1->text());
    // The text height is measured at the label's width inside a box 10000 pixels tall, so only
    // word wrapping decides it. The button must start at or below the end of the text and also end
    // inside the window.
    QVERIFY(help.PushButton1->y() >= help.StaticText1->y() + text.height());
    QVERIFY(help.PushButton1->geometry().bottom() < help.height());
    help.close();
  }

  // Showing the window through its slot a second time must reuse the live window and not build
  // another one.
  void helpTwiceGivesOneWindow() {
    kelvaro::showWindow(Slot::HelpADC);
    QWidget* first = kelvaro::liveWindow(Slot::HelpADC);
    kelvaro::showWindow(Slot::HelpADC);
    QCOMPARE(kelvaro::liveWindow(Slot::HelpADC), first);
    int shown = 0;
    // Counting visible top-level widgets by object name would catch a second copy even if
    // liveWindow still pointed at the first one.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->objectName() == QLatin1String("WindowHelpADC")) ++shown;
    QCOMPARE(shown, 1);
    first->close();
  }

  // Each row picks a way of closing by number, and the switch below maps 0 to 3 onto button,
  // Return, close box and closing all dialogs.
  void everyWayOfClosingClearsTheFlag_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("OK button") << 0;
    QTest::newRow("Return") << 1;
    QTest::newRow("close box") << 2;
    QTest::newRow("closing all dialogs") << 3;
  }

  void everyWayOfClosingClearsTheFlag() {
    QFETCH(int, way);
    WindowHelpADC& help = WindowHelpADC::ref();
    // The rows run one after another and each row closes the window, so every call to ref() must
    // reopen the window and set the flag again.
    QVERIFY(Module1::HelpADCopen);
    // The window must be active before the Return key click, or the key event would not reach it.
    QVERIFY(QTest::qWaitForWindowActive(&help));
    switch (way) {
      case 0:
        help.PushButton1->click();
        break;
      case 1:
        // Return is expected to press OK, which the first test checks is the default button.
        QTest::keyClick(&help, Qt::Key_Return);
        break;
      case 2:
        help.close();
        break;
      default:
        Module1::closeallwindows();
        break;
    }
    // The flag must be cleared, no live instance may remain, and the whole flag table must still
    // agree with the live windows.
    QVERIFY(!Module1::HelpADCopen);
    QVERIFY(WindowHelpADC::live() == nullptr);
    QVERIFY(kelvaro::flagsMatchWindows());
  }
};

QTEST_MAIN(HelpTest)
#include "test_helpadc.moc"

// The Dihedral Angle dialog: opened from the Calculate menu beside the main window, its three
// layouts, the angle it shows and what it refuses.

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "app/menu.h"
#include "model/cell.h"
#include "test_plot_support.h"
#include "windows/orientation/WindowDihedral.h"
#include "windows/orientation/orientationwindows.h"

using namespace plottest;

// Before each test, init closes every window, opens orient_cubic.zrv, clears the messages and
// opens Dihedral from the Calculate menu. After each test, cleanup checks that the open flags
// still match the windows.
class DihedralTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  // Dereferences the live dialog without a check; init has already verified that it exists.
  static WindowDihedral& dialog() { return *WindowDihedral::live(); }

  // Sets the fields' texts in the order given and leaves every other field as it was.
  static void type(const std::vector<std::pair<QLineEdit*, const char*>>& entries) {
    for (const auto& [field, text] : entries) field->setText(QString::fromLatin1(text));
  }
  // Clicks the Angle button and reads TextField1, which holds the result, or is empty after a
  // refusal.
  static QString angle() {
    QTest::mouseClick(dialog().PushButton1, Qt::LeftButton);
    return dialog().TextField1->text();
  }

 private slots:
  void initTestCase() {
    start(ui, quits, output);
    kelvaro::installOrientationWindows();
  }

  void init() {
    Module1::closeallwindows();
    Module1::open(dataFile("orient_cubic.zrv"));
    ui.messages.clear();
    Window1::ref().Event_MenuBarSelected();
    Window1::ref().menu()->item("CalculateDihedral")->trigger();
    QVERIFY(WindowDihedral::live() != nullptr);
  }

  void cleanup() { QVERIFY(kelvaro::flagsMatchWindows()); }

  void opensFreshBesideTheMainWindow() {
    WindowDihedral& w = dialog();
    QVERIFY(Module1::dihedralopen);
    QCOMPARE(w.windowTitle(), QStringLiteral("Dihedral Angle"));
    QCOMPARE(w.size(), QSize(520, 254));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    const QRect main = Window1::ref().frameGeometry();
    const int screenRight = QGuiApplication::primaryScreen()->geometry().right() + 1;
    // This is the same placement rule as the Choose dialog: the main window's right edge, clamped
    // so the dialog stays on screen.
    QCOMPARE(w.frameGeometry().left(),
             std::min(main.left() + main.width(), screenRight - w.width()));
    QCOMPARE(w.frameGeometry().top(), main.top());
    // It opens in the dihedral mode, with every field empty and Angle as the default button.
    QVERIFY(w.RadioButton1->isChecked());
    for (QLineEdit* f : w.findChildren<QLineEdit*>()) QVERIFY(f->text().isEmpty());
    QVERIFY(w.PushButton1->isDefault());
  }

  // Its opening closes the run, Choose, Atom Styles and bond list dialogs.
  void openingClosesTheSelectionDialogs() {
    // Closed first, so that Show below is a fresh opening that closes the others.
    WindowDihedral::Close();
    for (kelvaro::Slot s : {kelvaro::Slot::ORGTAR, kelvaro::Slot::Choose, kelvaro::Slot::Kind,
                            kelvaro::Slot::Bond, kelvaro::Slot::Key})
      kelvaro::showWindow(s);
    WindowDihedral::Show();
    // Of the windows shown, only Key survives.
    QCOMPARE(shelltest::liveSlots(), (std::vector<std::string>{"Key", "Dihedral"}));
  }

  void layoutFollowsTheMode_data() {
    QTest::addColumn<QString>("mode");
    // Character i is '+' when TextField(i + 2) is visible. For example, "---++++" hides fields 2
    // to 4 and shows fields 5 to 8.
    QTest::addColumn<QString>("shown");  // fields 2 to 8, + shown
    QTest::addColumn<QString>("row1");
    QTest::addColumn<QString>("row2");  // empty: hidden
    QTest::newRow("torsion") << "RadioButton2"
                             << "---++++"
                             << "Atoms in chain"
                             << "";
    QTest::newRow("two vectors") << "RadioButton3"
                                 << "++--++-"
                                 << "Vector 1"
                                 << "Vector 2";
    QTest::newRow("dihedral") << "RadioButton1"
                              << "+++-+++"
                              << "Atoms in plane 1"
                              << "Atoms in plane 2";
  }
  void layoutFollowsTheMode() {
    QFETCH(QString, mode);
    QFETCH(QString, shown);
    QFETCH(QString, row1);
    QFETCH(QString, row2);
    WindowDihedral& w = dialog();
    w.TextField4->setText("kept");
    w.TextField1->setText("12.0");
    // Start from another mode, so that the layout really changes.
    (mode == "RadioButton2" ? w.RadioButton3 : w.RadioButton2)->setChecked(true);
    w.findChild<QRadioButton*>(mode)->setChecked(true);
    const QLineEdit* fields[] = {w.TextField2, w.TextField3, w.TextField4, w.TextField5,
                                 w.TextField6, w.TextField7, w.TextField8};
    for (int i = 0; i < 7; ++i) QCOMPARE(!fields[i]->isHidden(), shown[i] == '+');
    QCOMPARE(w.StaticText2->text(), row1);
    QCOMPARE(!w.StaticText3->isHidden(), !row2.isEmpty());
    if (!row2.isEmpty()) QCOMPARE(w.StaticText3->text(), row2);
    // A change of mode clears nothing.
    QCOMPARE(w.TextField4->text(), QStringLiteral("kept"));
    QCOMPARE(w.TextField1->text(), QStringLiteral("12.0"));
  }

  void anglesOfTheFixture() {
    WindowDihedral& w = dialog();
    type({{w.TextField2, "1"},
          {w.TextField3, "6"},
          {w.TextField4, "3"},
          {w.TextField6, "155501"},
          {w.TextField7, "6.7"},
          {w.TextField8, "5"}});
    QCOMPARE(angle(), QStringLiteral("45.0"));
    w.RadioButton2->setChecked(true);
    // Torsion mode reads only fields 5 to 8, so the plane fields typed above do not matter here.
    type({{w.TextField5, "3"}, {w.TextField6, "1"}, {w.TextField7, "6"}, {w.TextField8, "7"}});
    QCOMPARE(angle(), QStringLiteral("180.0"));
    // Return presses Angle.
    w.TextField8->setText("4");
    w.TextField1->clear();
    w.TextField8->setFocus();
    QTest::keyClick(w.TextField8, Qt::Key_Return);
    // For this chain, the result shows as ".0", with no digit before the point.
    QCOMPARE(w.TextField1->text(), QStringLiteral(".0"));
    // No run in this test was refused.
    QVERIFY(ui.messages.empty());
  }

  void vectorsInAHexagonalCell() {
    // Cell edges 5, 5 and 10, then three zeros, then angles 90, 90 and 120. They are written to
    // a(1) to a(9) before unitcell() is called.
    const float cell[] = {5, 5, 10, 0, 0, 0, 90, 90, 120};
    for (int i = 1; i <= 9; ++i) Module1::a(i) = cell[i - 1];
    Module1::unitcell();
    WindowDihedral& w = dialog();
    w.RadioButton3->setChecked(true);
    type({{w.TextField2, "155501"},
          {w.TextField3, "165501"},
          {w.TextField6, "155501"},
          {w.TextField7, "156501"}});
    QCOMPARE(angle(), QStringLiteral("120.0"));
  }

  // A refusal shows its message and leaves no earlier result standing.
  void refusalsSayWhyAndClearTheResult() {
    WindowDihedral& w = dialog();
    type({{w.TextField2, "1"},
          {w.TextField3, "6"},
          {w.TextField4, "2"},
          {w.TextField6, "1"},
          {w.TextField7, "6"},
          {w.TextField8, "5"}});
    // A stale result is set first, so the empty text below shows that the refusal cleared it.
    w.TextField1->setText("45.0");
    QCOMPARE(angle(), QString());
    // An empty atom code brings the second refusal, with its own message.
    w.TextField4->setText("");
    QCOMPARE(angle(), QString());
    QCOMPARE(ui.messages,
             (std::vector<std::string>{
                 "The three atoms of plane 1 lie on one line, so they define no plane.",
                 "The code for atom 3 of plane 1 names no atom or symmetry element of the "
                 "structure."}));
    QVERIFY(WindowDihedral::live() != nullptr);
  }

  void helpAndClose() {
    WindowDihedral& w = dialog();
    // Help opens while the same Dihedral dialog stays live; PushButton2 then closes it and clears
    // its open flag.
    QTest::mouseClick(w.PushButton3, Qt::LeftButton);
    QVERIFY(Module1::HelpADCopen);
    QVERIFY(WindowDihedral::live() == &w);
    QTest::mouseClick(w.PushButton2, Qt::LeftButton);
    QVERIFY(WindowDihedral::live() == nullptr && !Module1::dihedralopen);
  }
};

QTEST_MAIN(DihedralTest)
#include "test_dihedral.moc"

// The Adjust dialog: typed factors through Adjust, Close and Return, Default, the radio sets, the
// plot window size, its placement and the dialogs its opening closes.

#include <QButtonGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "test_plot_support.h"

using namespace plottest;
using kelvaro::Slot;

// Qt test case for the Adjust window, driven through the shell's test interface, with messages and
// dialogs answered by ScriptedDialogs through QtOutput.
class AdjustTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  // Shows the Adjust window and returns the window that is live after showing it; the tests reach
  // every field and button through this reference.
  static WindowAdjust& open() {
    WindowAdjust::Show();
    return *WindowAdjust::live();
  }
  // Returns the id of the checked button, which is -1 when no button in the group is checked, as
  // happens for a factor that no button stands for.
  static int checkedMember(QButtonGroup* set) { return set->checkedId(); }

 private slots:
  void initTestCase() { start(ui, quits, output); }

  // Each test starts with all windows closed, the structure freshly loaded, and the factors at the
  // values that Default restores. The exception is pf, which is set to 4 so that Default's change
  // to it can be seen.
  void init() {
    Module1::closeallwindows();
    loadStructure();
    Module1::scal2 = 1.5382f;
    Module1::scal0 = 0.85f;
    Module1::scal4 = 1;
    Module1::scal3 = 1;
    Module1::pf = 4;
    Module1::stereorotation = 1;
    Module1::iw = 1;
  }

  // The fields show the stored values in their shortest form: 2.1544, 0.85, 1 and -3. The size
  // menu holds eight entries, and the help text starts with the table of enclosed probability
  // against scale factor.
  void openingShowsTheModel() {
    Module1::scal2 = 2.1544f;
    Module1::stereorotation = -3;
    WindowAdjust& w = open();
    QVERIFY(Module1::adjustopen);
    QCOMPARE(w.windowTitle(), QStringLiteral("Adjust"));
    QCOMPARE(w.TextField1->text(), QStringLiteral("2.1544"));
    QCOMPARE(w.TextField2->text(), QStringLiteral("0.85"));
    QCOMPARE(w.TextField4->text(), QStringLiteral("1"));
    QCOMPARE(w.TextField5->text(), QStringLiteral("-3"));
    QCOMPARE(w.PopupMenu1->count(), 8);
    QCOMPARE(w.PopupMenu1->itemText(6), QStringLiteral("1920x1080 (16:9)"));
    QVERIFY(
        w.StaticText2->text().startsWith("Enclosed probability         Scale factor\n"
                                         "            10%                         0.7644"));
  }

  // The four typed strings go into fields 1, 2, 4 and 5, which hold scal2, scal0, scal4 and
  // stereorotation. Reading takes the leading number, so "1.2(3)" gives 1.2 and "2.5abc" gives
  // 2.5. An empty, zero, negative or out-of-range entry for scal2 or scal0 keeps the earlier
  // value. For scal4, such an entry, or a "0" for stereorotation, ends at 1, which is also where
  // init left them.
  void typedValues_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<float>>("stored");  // scal2, scal0, scal4, stereorotation
    using L = QList<float>;
    QTest::newRow("adjust plain") << QStringList{"1.2(3)", ".7", "0.5", "2.5"} << "Adjust"
                                  << L{1.2f, 0.7f, 0.5f, 2.5f};
    QTest::newRow("adjust trailing text")
        << QStringList{"2.5abc", "0.9", "0", "0"} << "Adjust" << L{2.5f, 0.9f, 1, 1};
    QTest::newRow("adjust empty fields")
        << QStringList{"", "", "", ""} << "Adjust" << L{1.5382f, 0.85f, 1, 1};
    QTest::newRow("adjust negative")
        << QStringList{"-1", "0", "-0.5", "-3"} << "Adjust" << L{1.5382f, 0.85f, 1, -3};
    QTest::newRow("adjust beyond a Single")
        << QStringList{"1e50", "x", "1e-3", "1e60"} << "Adjust" << L{1.5382f, 0.85f, 0.001f, 1};
    QTest::newRow("close keeps the stereo rotation")
        << QStringList{"1.7", "0.8", "0", "3"} << "Close" << L{1.7f, 0.8f, 1, 3};
    QTest::newRow("return presses close")
        << QStringList{"1.9144", "1", "0.5", "0"} << "Return" << L{1.9144f, 1, 0.5f, 1};
  }
  // "Adjust" presses button 1 and keeps the window open, "Close" presses button 3, and any other
  // value presses Return in field 2, which closes the window like Close does.
  void typedValues() {
    QFETCH(QStringList, typed);
    QFETCH(QString, how);
    QFETCH(QList<float>, stored);
    WindowAdjust& w = open();
    QLineEdit* fields[4] = {w.TextField1, w.TextField2, w.TextField4, w.TextField5};
    for (int i = 0; i < 4; ++i) fields[i]->setText(typed[i]);
    if (how == "Adjust") {
      w.PushButton1->click();
      // The fields keep what was typed, also where a default replaced it.
      for (int i = 0; i < 4; ++i) QCOMPARE(fields[i]->text(), typed[i]);
      QVERIFY(WindowAdjust::live() != nullptr);
    } else if (how == "Close") {
      w.PushButton3->click();
    } else {
      QTest::keyClick(w.TextField2, Qt::Key_Return);
    }
    // settle() runs before the window is looked up, so the close has completed and both live() and
    // adjustopen show the window gone.
    if (how != "Adjust") {
      settle();
      QVERIFY(WindowAdjust::live() == nullptr);
      QVERIFY(!Module1::adjustopen);
    }
    QCOMPARE(Module1::scal2, stored[0]);
    QCOMPARE(Module1::scal0, stored[1]);
    QCOMPARE(Module1::scal4, stored[2]);
    QCOMPARE(Module1::stereorotation, stored[3]);
  }

  // Closing through the window's own close box stores none of the typed text: scal2 keeps the
  // value init gave it.
  void closeBoxStoresNothing() {
    WindowAdjust& w = open();
    w.TextField1->setText("3");
    w.close();
    QCOMPARE(Module1::scal2, 1.5382f);
  }

  // Default puts every factor back, and pf to 1, and rewrites the fields. With scal3 at 2 the line
  // set opens on id 3, since member i stands for (i + 1) / 2, giving 3 → 2. After Default it shows
  // id 1, and clicking member 3 sets 2 again.
  void defaultRestoresTheFactorsAndShowsThem() {
    Module1::scal3 = 2;
    WindowAdjust& w = open();
    QCOMPARE(checkedMember(w.RadioButton1), 3);
    w.TextField1->setText("2");
    w.PushButton1->click();
    w.member(w.RadioButton4, 1)->click();
    w.PushButton2->click();
    QCOMPARE(Module1::scal2, 1.5382f);
    QCOMPARE(Module1::scal0, 0.85f);
    QCOMPARE(Module1::scal4, 1.0f);
    QCOMPARE(Module1::scal3, 1.0f);
    QCOMPARE(Module1::stereorotation, 1.0f);
    QCOMPARE(Module1::pf, 1.0f);  // not the picture size
    QCOMPARE(w.TextField1->text(), QStringLiteral("1.5382"));
    QCOMPARE(w.TextField4->text(), QStringLiteral("1"));
    // The line thickness shows the factor Default set; choosing "2" again takes effect.
    QCOMPARE(checkedMember(w.RadioButton1), 1);
    w.member(w.RadioButton1, 3)->click();
    QCOMPARE(Module1::scal3, 2.0f);
  }

  // Close after Default stores what Default wrote into the fields, so every factor ends at its
  // default even though it started elsewhere.
  void defaultThenCloseStoresTheDefaults() {
    Module1::scal2 = 2;
    Module1::scal0 = 0.5f;
    Module1::scal4 = 0.5f;
    Module1::scal3 = 3;
    Module1::stereorotation = 4;
    WindowAdjust& w = open();
    w.PushButton2->click();
    w.PushButton3->click();
    settle();
    QVERIFY(WindowAdjust::live() == nullptr);
    QCOMPARE(Module1::scal2, 1.5382f);
    QCOMPARE(Module1::scal0, 0.85f);
    QCOMPARE(Module1::scal4, 1.0f);
    QCOMPARE(Module1::scal3, 1.0f);
    QCOMPARE(Module1::stereorotation, 1.0f);
  }

  // Line-thickness member i gives (i + 1) / 2, so 0 → 0.5, 2 → 1.5 and 4 → 3. For the size set,
  // member 0 gives 0.5 and any other member gives its own index, such as 5 → 5.
  void radioSetsSetTheirFactorAtOnce_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("value");
    QTest::newRow("line 1/2") << 1 << 0 << 0.5f;
    QTest::newRow("line 3/2") << 1 << 2 << 1.5f;
    QTest::newRow("line 3") << 1 << 4 << 3.0f;
    QTest::newRow("size 1/2") << 4 << 0 << 0.5f;
    QTest::newRow("size 1") << 4 << 1 << 1.0f;
    QTest::newRow("size 5") << 4 << 5 << 5.0f;
  }
  // A click on a radio button stores its factor at once, without Adjust or Close.
  void radioSetsSetTheirFactorAtOnce() {
    QFETCH(int, set);
    QFETCH(int, index);
    QFETCH(float, value);
    WindowAdjust& w = open();
    QButtonGroup* group = set == 1 ? w.RadioButton1 : w.RadioButton4;
    w.member(group, index)->click();
    QCOMPARE(set == 1 ? Module1::scal3 : Module1::pf, value);
  }

  // Opening checks the member whose factor matches the stored value, so the defaults (1 and 4)
  // check ids 1 and 4. Values no member stands for, such as 1.2 and 2.5, leave both sets unchecked
  // at -1.
  void openingSelectsTheMemberOfTheStoredFactor_data() {
    QTest::addColumn<float>("scal3");
    QTest::addColumn<float>("pf");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("size");
    QTest::newRow("defaults") << 1.0f << 4.0f << 1 << 4;
    QTest::newRow("matches") << 3.0f << 2.0f << 4 << 2;
    QTest::newRow("half") << 0.5f << 0.5f << 0 << 0;
    QTest::newRow("no member stands for them") << 1.2f << 2.5f << -1 << -1;
  }
  void openingSelectsTheMemberOfTheStoredFactor() {
    QFETCH(float, scal3);
    QFETCH(float, pf);
    QFETCH(int, line);
    QFETCH(int, size);
    Module1::scal3 = scal3;
    Module1::pf = pf;
    WindowAdjust& w = open();
    QCOMPARE(checkedMember(w.RadioButton1), line);
    QCOMPARE(checkedMember(w.RadioButton4), size);
    QCOMPARE(Module1::scal3, scal3);  // showing them changes nothing
    QCOMPARE(Module1::pf, pf);
  }

  // iw holds the menu index, and index 6 is 1920x1080. An open plot window is resized to it;
  // QTRY_COMPARE waits, because the new size may arrive only after further events.
  void sizeRowResizesAnOpenPlotWindowAtOnce() {
    Window1::ref().PushButtonGraph->click();
    WindowAdjust& w = open();
    w.PopupMenu1->setCurrentIndex(6);
    QCOMPARE(Module1::iw, Module1::Int(6));
    QTRY_COMPARE(WindowGraph::live()->size(), QSize(1920, 1080));
    // With the plot window closed only the choice changes; it applies at the next opening.
    WindowGraph::live()->close();
    w.PopupMenu1->setCurrentIndex(0);
    QCOMPARE(Module1::iw, Module1::Int(0));
    QVERIFY(WindowGraph::live() == nullptr);
    Window1::ref().PushButtonGraph->click();
    QTRY_COMPARE(WindowGraph::live()->size(), QSize(640, 480));
  }

  void placement_data() {
    QTest::addColumn<QString>("reference");
    QTest::newRow("plot open") << "Graph";
    QTest::newRow("key open") << "Key";
    QTest::newRow("main window") << "Window1";
  }
  // The left edge is the reference window's right edge, pulled back so the whole window fits the
  // primary screen. For example, a reference ending at 1800 on a screen 1920 wide, with a window
  // 400 wide, gives min(1800, 1520) = 1520. The top matches the plot window when that is open, and
  // otherwise the main window, even when the Key window is open.
  void placement() {
    QFETCH(QString, reference);
    QWidget* ref = &Window1::ref();
    if (reference == "Graph") {
      Window1::ref().PushButtonGraph->click();
      ref = WindowGraph::live();
    } else if (reference == "Key") {
      WindowKey::Show();
      ref = WindowKey::live();
      // Away from the main window's top, so that the two tops can be told apart.
      const QRect main = Window1::ref().frameGeometry();
      ref->move(ref->frameGeometry().left(), main.top() + 137);
      QCOMPARE(ref->frameGeometry().top(), main.top() + 137);
    }
    WindowAdjust& w = open();
    const int screenRight = QGuiApplication::primaryScreen()->geometry().right() + 1;
    const QRect r = ref->frameGeometry();
    // The window's frame is not known before it first shows: the placement reckons without it.
    QCOMPARE(w.frameGeometry().left(), std::min(r.left() + r.width(), screenRight - w.width()));
    const int top = reference == "Graph" ? r.top() : Window1::ref().frameGeometry().top();
    QCOMPARE(w.frameGeometry().top(), top);
  }

  // Opening Adjust closes Choose, ORG, Kind and Dihedral but leaves Orient open. flagsMatchWindows
  // then confirms that the open flags still agree with the windows that exist.
  void openingClosesTheSelectionDialogsOnly() {
    for (Slot s : {Slot::Choose, Slot::ORG, Slot::Kind, Slot::Dihedral, Slot::Orient})
      kelvaro::showWindow(s);
    QVERIFY(Module1::chooseopen && Module1::ORGopen && Module1::orientopen);
    open();
    QVERIFY(!Module1::chooseopen);
    QVERIFY(!Module1::ORGopen);
    QVERIFY(!Module1::kindopen);
    QVERIFY(!Module1::dihedralopen);
    QVERIFY(Module1::orientopen);
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  // Each row is named after its dialog; the slot is stored as an int, the form the data column
  // holds, and cast back in the test.
  void openingClosesEachSelectionDialogOnItsOwn_data() {
    QTest::addColumn<int>("slot");
    const std::pair<const char*, Slot> selectionDialogs[] = {
        {"Choose", Slot::Choose},     {"Atom Styles", Slot::Kind}, {"Bond List", Slot::Bond},
        {"Dihedral", Slot::Dihedral}, {"two runs", Slot::ORGTAR},  {"one run", Slot::ORG}};
    for (const auto& [name, s] : selectionDialogs) QTest::newRow(name) << static_cast<int>(s);
  }
  void openingClosesEachSelectionDialogOnItsOwn() {
    // Each alone, so that no other dialog's closing takes it along.
    QFETCH(int, slot);
    const Slot s = static_cast<Slot>(slot);
    kelvaro::showWindow(s);
    QVERIFY(kelvaro::openFlag(s));
    // Confirms that no other selection dialog is open, so any closing seen afterwards comes from
    // opening Adjust alone.
    for (Slot other :
         {Slot::Choose, Slot::Kind, Slot::Bond, Slot::Dihedral, Slot::ORGTAR, Slot::ORG})
      if (other != s) QVERIFY(!kelvaro::openFlag(other));
    open();
    QVERIFY(!kelvaro::openFlag(s));
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  // Closes every window and detaches the scripted output, so that neither outlives the test case.
  void cleanupTestCase() {
    Module1::closeallwindows();
    kelvaro::setOutput(nullptr);
  }
};

QTEST_MAIN(AdjustTest)
#include "test_adjust.moc"

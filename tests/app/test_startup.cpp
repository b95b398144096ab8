// Start-up: the intro alone, its texts and placement, OK and Return into the main window, the
// close box, Quit.

#include <QLabel>
#include <QListWidget>

#include "app/filetypes.h"
#include "app/windowintro.h"
#include "model/shell.h"
#include "shell_fixture.h"
#include "windows/common/pictures.h"

using namespace shelltest;

// Every slot shares one program start and runs in order, handing state on: the intro opened at
// start is closed and reopened by about(), and the main window's visibility carries over from test
// to test.
class StartupTest : public QObject {
  Q_OBJECT
  TestUi ui;
  // Raised by the quit path given to startProgram; the last test resets it and then counts the
  // quits.
  int quits = 0;

  // Collects every visible top-level widget, to show that the intro is alone at start.
  static std::vector<QWidget*> visibleWindows() {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) shown.push_back(w);
    return shown;
  }

 private slots:
  void initTestCase() {
    startProgram(ui, quits);
    App::Event_Opening();
  }

  // Label3 has exactly two lines, and only the last one, the version line, is compared exactly.
  void onlyTheIntroShowsWithItsVersionLine() {
    const auto shown = visibleWindows();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown.front(), static_cast<QWidget*>(WindowIntro::live()));
    WindowIntro& intro = *WindowIntro::live();
    QCOMPARE(intro.windowTitle(), QStringLiteral("ZORVEL"));
    QCOMPARE(intro.size(), QSize(450, 350));
    const QStringList lines = intro.Label3->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.last(), QStringLiteral("Version 2.47 May 14, 2025 (64 bit) HiDPI universal."));
    QCOMPARE(intro.Label1->text(), QStringLiteral("Kelvaro\nA Crystallographic Plotting Program"));
    const QStringList summary = intro.Label2->text().split(QLatin1Char('\n'));
    QCOMPARE(summary.value(0), QStringLiteral("To plot a crystal structure, enter values for"));
    QCOMPARE(summary.value(1),
             QString::fromUtf8(
                 "\u2013 the unit cell dimensions (axes in \u00C5ngstroms, angles in degrees),"));
    // value() also returns an empty string past the end of the list, so the size check that
    // follows is what fixes the layout.
    QCOMPARE(summary.value(4), QString());
    QCOMPARE(summary.size(), 9);  // four summary lines, an empty line, three credits, the last CR
    QCOMPARE(QString::fromStdString(Module1::version), QStringLiteral("2.47 May 14, 2025"));
    QVERIFY(QString::fromStdString(Module1::websource).startsWith(QStringLiteral("https://")));
    QVERIFY(QString::fromStdString(Module1::websource).endsWith(QLatin1Char('/')));
  }

  // Each row picks an accessor by its index in the array used by the test below and gives that
  // picture's expected pixel size.
  void picturesLoadByNameAndAreKept_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QSize>("size");
    QTest::newRow("kindjpg.jpg") << 0 << QSize(318, 80);
    QTest::newRow("zorvel.png") << 1 << QSize(64, 64);
    QTest::newRow("GeoWallAlignmentImage.png") << 2 << QSize(800, 560);
  }

  void picturesLoadByNameAndAreKept() {
    QFETCH(int, which);
    QFETCH(QSize, size);
    QPixmap (*const accessors[])() = {&kindjpg, &zorvel, &GeoWallAlignmentImage};
    const QPixmap first = accessors[which]();
    QCOMPARE(first.size(), size);
    // A second call must return a pixmap with the same cacheKey, that is the same shared image
    // data, so each picture is loaded once and then kept.
    QCOMPARE(accessors[which]().cacheKey(), first.cacheKey());
  }

  void introCanvasShowsTheProductPicture() {
    WindowIntro& intro = *WindowIntro::live();
    // The canvas grab must be 64 by 64 and hold more than 200 pixels with a gray level below 100,
    // which rules out a blank canvas.
    const QImage shot = intro.Canvas1->grab().toImage();
    QCOMPARE(shot.size(), QSize(64, 64));
    int dark = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
    QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
  }

  // There are two file types, each with a creator code, and the dialog filter is the type name
  // followed by its extensions.
  void fileTypesFilterTheDialogs() {
    const auto& all = FileTypes::pAllFileTypes();
    QCOMPARE(all.size(), std::size_t(2));
    QCOMPARE(all[0].Name, QStringLiteral("text"));
    QCOMPARE(all[0].MacCreator, QStringLiteral("klvr"));
    QCOMPARE(all[1].Name, QStringLiteral("image"));
    QCOMPARE(all[1].MacCreator, QStringLiteral("kimg"));
    QCOMPARE(kelvaro::dialogFilter(FileTypes::text().dialogType()),
             QStringLiteral("text (*.zrv *.txt *.cif)"));
    QCOMPARE(kelvaro::dialogFilter(FileTypes::image().dialogType()),
             QStringLiteral("image (*.png)"));
  }

  // Closing all windows when none are open must log nothing and leave no live slots.
  void startStateHasNothingOpen() {
    QCOMPARE(Module1::natom, Module1::Int(0));
    QCOMPARE(Module1::scal2, 1.5382f);
    QVERIFY(kelvaro::flagsMatchWindows());
    log().clear();
    Module1::closeallwindows();
    QVERIFY(log().empty());
    QVERIFY(liveSlots().empty());
  }

  // The 450-wide intro is centred on the main window's frame: left + width/2 - 225, clamped at 0.
  // For a frame at left 100 and width 800 this gives 100 + 400 - 225 = 275.
  void introIsCentredOnTheHiddenMainWindow() {
    const QRect main = Window1::ref().frameGeometry();
    const int expected = std::max(main.left() + main.width() / 2 - 225, 0);
    QCOMPARE(WindowIntro::live()->x(), expected);
    // With the main window near the screen's left edge the intro stops at 0.
    WindowIntro::live()->close();
    // At left -300 the formula goes below 0 for any frame narrower than 1050 pixels, so the intro
    // must sit at 0.
    Window1::ref().move(-300, main.top());
    Module1::about();
    QCOMPARE(WindowIntro::live()->x(), 0);
    Window1::ref().move(main.topLeft());
    WindowIntro::live()->close();
    // The main window is hidden again and the intro reopened, which restores the start state that
    // the following tests expect.
    Window1::ref().hide();
    Module1::about();
  }

  // Label7 shows only while the intro is the active window, and activating another widget must
  // hide it.
  void keyboardHintShowsOnlyWhileTheIntroIsActive() {
    WindowIntro& intro = *WindowIntro::live();
    intro.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&intro));
    QVERIFY(intro.Label7->isVisible());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!intro.Label7->isVisible());
    other.close();
  }

  // Closing the intro while the main window is hidden must show the main window and must not quit.
  void closingTheIntroAtStartShowsTheMainWindow() {
    QVERIFY(!Window1::ref().isVisible());
    WindowIntro::live()->close();
    QVERIFY(WindowIntro::live() == nullptr);
    QVERIFY(Window1::ref().isVisible());
    QCOMPARE(quits, 0);
    Window1::ref().hide();
  }

  // OK must close the intro and leave the main window showing the usage text, only Load and
  // Parameters as buttons, the hint label visible and TextField1 hidden.
  void okShowsTheMainWindowWithItsUsageText() {
    Module1::about();
    WindowIntro::live()->PushButton1->click();
    QVERIFY(WindowIntro::live() == nullptr);
    Window1& main = Window1::ref();
    QVERIFY(main.isVisible());
    QCOMPARE(main.windowTitle(), QStringLiteral("Kelvaro"));
    const std::vector<std::string> usage = {
        "To plot a crystal structure you need to enter parameter values for",
        "-the unit cell dimensions (axes in \xC3\x85ngstroms, angles in degrees),",
        "-the space group symmetry equivalent positions and centering,",
        "-a unique name and fractional coordinates for each atom,",
        "-thermal parameters for each atom.",
        "",
        "Click on Parameters to begin or import a CIF file.",
        "Click on Load to recall previous saved work."};
    QCOMPARE(rows(main.ListBox1), usage);
    QStringList shownButtons;
    for (QPushButton* b : main.findChildren<QPushButton*>())
      if (b->isVisible()) shownButtons << b->objectName();
    shownButtons.sort();
    QCOMPARE(shownButtons, QStringList({"PushButtonLoad", "PushButtonParameters"}));
    QVERIFY(main.Label1->isVisible());
    QCOMPARE(
        main.Label1->text(),
        QStringLiteral("Use tab key to select buttons and spacebar to press selected button."));
    QVERIFY(!main.TextField1->isVisible());
  }

  // The main window is still shown from the previous test. Loading a file with no atoms fills the
  // inventory, but Load and Parameters remain the only visible buttons.
  void loadingAStructureWithoutAtomsKeepsTheButtonsHidden() {
    Window1& main = Window1::ref();
    ui.openAnswers.push_back(dataFile("shell_no_atoms.zrv"));
    main.PushButtonLoad->click();
    QVERIFY(ui.messages.empty());
    QCOMPARE(QString::fromStdString(Module1::header), QStringLiteral("Cell without atoms"));
    QCOMPARE(Module1::natom, Module1::Int(0));
    QCOMPARE(main.ListBox1->item(0)->text(), QStringLiteral("Cell parameters:"));
    for (QPushButton* b : main.findChildren<QPushButton*>()) {
      const bool always = b == main.PushButtonLoad || b == main.PushButtonParameters;
      QVERIFY2(b->isVisible() == always, qPrintable(b->objectName()));
    }
    QVERIFY(main.Label1->isVisible());
  }

  // Return in the intro must act as OK: the intro goes away and the main window is visible.
  void returnPressesOkInTheAboutWindow() {
    Module1::about();
    WindowIntro& intro = *WindowIntro::live();
    QVERIFY(QTest::qWaitForWindowActive(&intro));
    QTest::keyClick(&intro, Qt::Key_Return);
    QVERIFY(WindowIntro::live() == nullptr);
    QVERIFY(Window1::ref().isVisible());
  }

  // Calling about() while the intro is live must keep the same window.
  void aboutTwiceKeepsOneIntro() {
    Module1::about();
    WindowIntro* first = WindowIntro::live();
    Module1::about();
    QCOMPARE(WindowIntro::live(), first);
    first->close();
  }

  // Three quit paths must each add exactly one quit and show no message: the intro's Quit button,
  // the File Quit handler and closing the main window. The Quit button leaves the intro open, so
  // it is closed by hand before the next path.
  void quitEndsTheProgramFromEveryPlace() {
    quits = 0;
    Module1::about();
    WindowIntro::live()->PushButton2->click();
    QCOMPARE(quits, 1);
    WindowIntro::live()->close();
    Window1::ref().runMenuHandler(QStringLiteral("FileQuit"));
    QCOMPARE(quits, 2);
    Window1::ref().close();
    QCOMPARE(quits, 3);
    QVERIFY(ui.messages.empty());
  }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"

// The plot window: opening, toolbar layout, the alignment picture, Export Picture and Print
// Picture, and the key window's Export Key.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "test_plot_support.h"

using namespace plottest;

// Qt Test fixture for the plot and key windows: each slot drives the windows through their own
// buttons, then checks geometry, canvas pixels, the files written through the scripted dialogs and
// the messages the test interface recorded. init reloads the structure and replaces the scripted
// dialogs before every test function, so answers queued by one test never reach the next.
class PlotWindowTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};
  // Folder for exported pictures and PDFs; QTemporaryDir removes it with its contents when the
  // fixture is destroyed.
  QTemporaryDir dir;

  // grab renders the widget into a pixmap; comparing the resulting QImages compares pixels, which
  // is how the tests tell one picture from another.
  static QImage grabCanvas(kelvaro::Canvas* canvas) { return canvas->grab().toImage(); }

 private slots:
  // The folder is checked before use, so no picture or PDF path is built on an invalid temporary
  // folder.
  void initTestCase() {
    QVERIFY(dir.isValid());
    dialogs.folder = dir.path();
    start(ui, quits, output);
  }

  // Puts the sizes back before every test: iw 1 opens the plot at 800 x 600, and pf 4 makes
  // exports four times that, 3200 x 2400, which several tests expect without setting either.
  void init() {
    loadStructure();
    Module1::iw = 1;
    Module1::pf = 4;
    Module1::scal3 = 1;
    // Assigning a fresh ScriptedDialogs empties every queue and record but also clears the folder,
    // so the folder has to be set again on the next line.
    dialogs = ScriptedDialogs{};
    dialogs.folder = dir.path();
    ui.messages.clear();
  }

  void graphOpensBesideTheMainWindowWithAllBoxesClear() {
    Window1& main = Window1::ref();
    main.PushButtonGraph->click();
    WindowGraph* g = WindowGraph::live();
    QVERIFY(g != nullptr);
    QVERIFY(Module1::graphopen);
    QCOMPARE(g->size(), QSize(800, 600));
    // The Graph window's frame opens 10 to the right of and 80 below the main window's frame
    // corner.
    QCOMPARE(g->frameGeometry().topLeft(), main.frameGeometry().topLeft() + QPoint(10, 80));
    QCOMPARE(g->windowTitle(), QStringLiteral("Graph"));
    for (QCheckBox* b : {g->CheckBox1, g->CheckBox2, g->CheckBox3, g->CheckBox4, g->CheckBox5})
      QVERIFY(!b->isChecked());
    // Design layout until the size first changes.
    QCOMPARE(g->Canvas1->geometry(), QRect(0, 40, 800, 560));
    QCOMPARE(g->PushButton1->geometry(), QRect(728, 4, 65, 20));

    // Options do not outlive the window: Graph again gives a fresh one.
    g->CheckBox1->setChecked(true);
    g->CheckBox3->setChecked(true);
    // Graph while the window is open gives a new window; settle lets pending events arrive before
    // live() is asked for it again.
    main.PushButtonGraph->click();
    settle();
    g = WindowGraph::live();
    QVERIFY(g != nullptr);
    QVERIFY(!g->CheckBox1->isChecked());
    QVERIFY(!g->CheckBox3->isChecked());
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  void graphWithoutSelectedAtomsOpensNothing() {
    // With no selected atoms Graph only reports the message and leaves no plot window.
    Module1::latom = 0;
    Window1::ref().PushButtonGraph->click();
    QVERIFY(WindowGraph::live() == nullptr);
    QCOMPARE(ui.messages,
             std::vector<std::string>{" No atoms selected.  Use CHOOSE command first."});
  }

  // How iw maps to the opening size: 0 is 640 x 480, 2 is 1024 x 768, 6 is 1920 x 1080 and 7 is
  // 1200 x 600 (init's 1 is 800 x 600).
  void sizeChoiceAppliesAtOpening_data() {
    QTest::addColumn<int>("iw");
    QTest::addColumn<QSize>("size");
    QTest::newRow("0") << 0 << QSize(640, 480);
    QTest::newRow("2") << 2 << QSize(1024, 768);
    QTest::newRow("6") << 6 << QSize(1920, 1080);
    QTest::newRow("7") << 7 << QSize(1200, 600);
  }
  void sizeChoiceAppliesAtOpening() {
    QFETCH(int, iw);
    QFETCH(QSize, size);
    Module1::iw = iw;
    Window1::ref().PushButtonGraph->click();
    settle();
    // QTRY_COMPARE waits, since the window system may apply the new size only after the click
    // returns.
    QTRY_COMPARE(WindowGraph::live()->size(), size);
  }

  // Below a width of 750 the buttons move to a second row (top 23) and the canvas starts at 64; at
  // 750 and above they share one row (top 2) with the canvas at 39. The minimum height of 64
  // leaves a canvas 0 high.
  void toolbarFollowsTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("canvasTop");
    QTest::addColumn<int>("buttonTop");
    QTest::addColumn<int>("hintTop");
    QTest::newRow("749 two rows") << 749 << 500 << 64 << 23 << 45;
    QTest::newRow("750 one row") << 750 << 500 << 39 << 2 << 20;
    QTest::newRow("800 one row") << 800 << 601 << 39 << 2 << 20;
    QTest::newRow("1200 one row") << 1200 << 700 << 39 << 2 << 20;
    QTest::newRow("300 two rows") << 300 << 200 << 64 << 23 << 45;
    QTest::newRow("minimum height") << 300 << 64 << 64 << 23 << 45;
  }
  void toolbarFollowsTheWidth() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, canvasTop);
    QFETCH(int, buttonTop);
    QFETCH(int, hintTop);
    Window1::ref().PushButtonGraph->click();
    WindowGraph* g = WindowGraph::live();
    g->resize(width, height);
    QTRY_COMPARE(g->size(), QSize(width, height));
    settle();
    QCOMPARE(g->Canvas1->geometry(), QRect(0, canvasTop, width, height - canvasTop));
    QCOMPARE(g->StaticText1->y(), hintTop);
    // Distances of each button from the right edge: at width 800 PushButton1 sits at 800 - 72 =
    // 728, the design geometry checked in graphOpensBesideTheMainWindowWithAllBoxesClear.
    const int lefts[5] = {466, 365, 258, 139, 72};
    const QPushButton* buttons[5] = {g->PushButton5, g->PushButton4, g->PushButton3, g->PushButton2,
                                     g->PushButton1};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(buttons[i]->y(), buttonTop);
      QCOMPARE(buttons[i]->x(), width - lefts[i]);
    }
    // CheckBox4 keeps its place whatever the width or row count.
    QCOMPARE(g->CheckBox4->pos(), QPoint(6, 18));
  }

  void canvasShowsThePlotOrTheAlignmentPicture() {
    Window1::ref().PushButtonGraph->click();
    WindowGraph* g = WindowGraph::live();
    settle();
    const QImage plot = grabCanvas(g->Canvas1);
    const double plotInk = inkShare(plot);
    // Between 0.2 % and 50 % ink: something was drawn, but the canvas is neither blank nor filled.
    QVERIFY2(plotInk > 0.002 && plotInk < 0.5, qPrintable(QString::number(plotInk)));
    g->CheckBox5->setChecked(true);
    const QImage alignment = grabCanvas(g->Canvas1);
    QVERIFY(!g->Canvas1->backdrop.isNull());
    QVERIFY(alignment != plot);
    g->CheckBox5->setChecked(false);
    // Clearing the alignment box must give back exactly the pixels of the first plot.
    QCOMPARE(grabCanvas(g->Canvas1), plot);
  }

  // The saved size is the opening size of iw times pf: 800 x 600 times 4 is 3200 x 2400, 640 x 480
  // times 0.5 is 320 x 240.
  void exportPictureWritesThePlotAtTheChosenSize_data() {
    QTest::addColumn<float>("pf");
    QTest::addColumn<int>("iw");
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600 x4") << 4.0f << 1 << QSize(3200, 2400);
    QTest::newRow("640x480 x1/2") << 0.5f << 0 << QSize(320, 240);
    QTest::newRow("1200x600 x1") << 1.0f << 7 << QSize(1200, 600);
  }
  void exportPictureWritesThePlotAtTheChosenSize() {
    QFETCH(float, pf);
    QFETCH(int, iw);
    QFETCH(QSize, size);
    Module1::pf = pf;
    Module1::iw = iw;
    Window1::ref().PushButtonGraph->click();
    const QString file = dir.filePath("plot.png");
    // pictureFile consumes this one answer and records the name it proposed, checked just below.
    dialogs.fileAnswers = {file.toStdString()};
    WindowGraph::live()->PushButton3->click();
    QCOMPARE(dialogs.proposed, std::vector<std::string>{"ZORVELimage.png"});
    QImage saved(file);
    QCOMPARE(saved.size(), size);
    QVERIFY(inkShare(saved) > 0.001);
    QVERIFY(ui.messages.empty());
  }

  // The plot window opens at the size chosen for it before it is measured.
  void exportKeyOpensThePlotWindowForItsSize_data() {
    QTest::addColumn<int>("iw");
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << 1 << QSize(3200, 2400);
    QTest::newRow("640x480") << 0 << QSize(2560, 1920);
  }
  void exportKeyOpensThePlotWindowForItsSize() {
    QFETCH(int, iw);
    QFETCH(QSize, size);
    Module1::closeallwindows();
    Module1::iw = iw;
    WindowKey::Show();
    QVERIFY(!Module1::graphopen);
    const QString file = dir.filePath("key.png");
    dialogs.fileAnswers = {file.toStdString()};
    WindowKey::live()->PushButton3->click();
    QVERIFY(Module1::graphopen);
    QCOMPARE(dialogs.proposed, std::vector<std::string>{"ZORVELkey.png"});
    QImage saved(file);
    QCOMPARE(saved.size(), size);
    QVERIFY(inkShare(saved) > 0.0005);
  }

  void cancelledSaveWritesNothing() {
    Window1::ref().PushButtonGraph->click();
    // A nullopt answer stands for a cancelled file dialog; the folder's file count must not change
    // and no message appears.
    dialogs.fileAnswers = {std::nullopt};
    const int before = QDir(dir.path()).entryList(QDir::Files).size();
    WindowGraph::live()->PushButton3->click();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), before);
    QVERIFY(ui.messages.empty());
  }

  void unwritablePictureIsSaidSo() {
    Window1::ref().PushButtonGraph->click();
    // The subfolder does not exist, so writing fails and exactly one message, starting with the
    // quoted text, is recorded.
    dialogs.fileAnswers = {dir.filePath("no/such/folder/plot.png").toStdString()};
    WindowGraph::live()->PushButton3->click();
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(ui.messages[0]).startsWith("The picture could not be saved"));
  }

  void printPictureGivesOnePdfPagePerPlot() {
    Window1::ref().PushButtonGraph->click();
    // pdfPages counts page objects in the file, so a stereo pair drawn side by side still has to
    // give one.
    WindowGraph::live()->CheckBox3->setChecked(true);  // a stereo pair is still one page
    WindowGraph::live()->PushButton4->click();
    QCOMPARE(dialogs.pdfs.size(), std::size_t(1));
    QCOMPARE(pdfPages(dialogs.pdfs[0]), 1);
    WindowKey::Show();
    WindowKey::live()->PushButton4->click();
    QCOMPARE(dialogs.pdfs.size(), std::size_t(2));
    QCOMPARE(pdfPages(dialogs.pdfs[1]), 1);
    QVERIFY(ui.messages.empty());
  }

  void printerThatCannotStartIsSaidSo() {
    Window1::ref().PushButtonGraph->click();
    // A fixed PDF path inside a missing folder keeps the printer from starting; only the quoted
    // message appears and no file is made.
    dialogs.printTo = dir.filePath("no/such/folder/print.pdf");
    WindowGraph::live()->PushButton4->click();
    QCOMPARE(ui.messages, std::vector<std::string>{"The printer could not be started."});
    QVERIFY(!QFile::exists(dialogs.printTo));
  }

  void exportAndPrintWithNoSelectedAtomDrawAnEmptyPlot() {
    Module1::latom = 0;
    const QString file = dir.filePath("empty.png");
    dialogs.fileAnswers = {file.toStdString()};
    // The main window's Export opens the plot even with no selected atom and writes a blank 3200 x
    // 2400 picture from init's iw 1 and pf 4.
    Window1::ref().DrawExport_Action();
    QVERIFY(Module1::graphopen);
    QImage saved(file);
    QCOMPARE(saved.size(), QSize(3200, 2400));
    QCOMPARE(inkShare(saved), 0.0);
    Window1::ref().DrawPrint_Action();
    QCOMPARE(pdfPages(dialogs.pdfs.at(0)), 1);
    // Drawing with no atoms must still leave a finite scale.
    QVERIFY(std::isfinite(Module1::scal1));
    QVERIFY(ui.messages.empty());
  }

  // Which canvases each command repaints, with the plot, key and Adjust windows open. Cancelled
  // dialogs repaint as completed ones do.
  void repaintsFollowTheCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("plot");
    QTest::addColumn<bool>("key");
    QTest::newRow("Perspective box") << "Perspective" << true << false;
    QTest::newRow("alignment box") << "Alignment" << true << false;
    QTest::newRow("Graph") << "Graph" << true << false;
    QTest::newRow("Key") << "Key" << true << true;
    QTest::newRow("Export Picture") << "Export Picture" << false << false;
    QTest::newRow("Export Key") << "Export Key" << false << false;
    QTest::newRow("Print Picture, page setup cancelled") << "Print Picture" << true << false;
    QTest::newRow("Print Key, page setup cancelled") << "Print Key" << true << true;
    QTest::newRow("line thickness 3/2") << "Line 3/2" << true << true;
    QTest::newRow("saving size 1/2") << "Size 1/2" << false << false;
    QTest::newRow("Adjust") << "Adjust" << true << true;
  }
  void repaintsFollowTheCommand() {
    QFETCH(QString, command);
    QFETCH(bool, plot);
    QFETCH(bool, key);
    Module1::closeallwindows();
    Window1::ref().PushButtonGraph->click();
    WindowKey::Show();
    WindowAdjust::Show();
    WindowGraph* g = WindowGraph::live();
    WindowKey* k = WindowKey::live();
    WindowAdjust* a = WindowAdjust::live();
    settle();
    PaintCounter paints;
    paints.watch(g->Canvas1);
    paints.watch(k->Canvas1);
    // Page setup is declined and the file dialog cancelled, so the Print and Export rows take the
    // cancelled path; the other commands never consume these answers.
    dialogs.pageSetupAnswers = {false};
    dialogs.fileAnswers = {std::nullopt};
    if (command == "Perspective") g->CheckBox2->click();
    if (command == "Alignment") g->CheckBox5->click();
    if (command == "Graph") g->PushButton1->click();
    if (command == "Key") k->PushButton1->click();
    if (command == "Export Picture") g->PushButton3->click();
    if (command == "Export Key") k->PushButton3->click();
    if (command == "Print Picture") g->PushButton4->click();
    if (command == "Print Key") k->PushButton4->click();
    if (command == "Line 3/2") a->member(a->RadioButton1, 2)->click();
    if (command == "Size 1/2") a->member(a->RadioButton4, 0)->click();
    if (command == "Adjust") a->PushButton1->click();
    settle();
    // Only whether any paint arrived counts, not how many; both canvases are watched, so of never
    // returns -1 here.
    QCOMPARE(paints.of(g->Canvas1) > 0, plot);
    QCOMPARE(paints.of(k->Canvas1) > 0, key);
    QVERIFY(ui.messages.empty());
  }

  void keyWindowOpensBesideTheMainWindowAndLaysOut_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("hintTop");
    // The hint moves below the buttons at a width of 500 or less (top 62) and sits beside them
    // from 501 (top 6).
    QTest::newRow("500") << 500 << 62;
    QTest::newRow("501") << 501 << 6;
    QTest::newRow("600") << 600 << 6;
    QTest::newRow("256") << 256 << 62;
  }
  void keyWindowOpensBesideTheMainWindowAndLaysOut() {
    QFETCH(int, width);
    QFETCH(int, hintTop);
    Module1::closeallwindows();
    Window1::ref().PushButtonKey->click();
    WindowKey* k = WindowKey::live();
    QVERIFY(k != nullptr && Module1::keyopen);
    QCOMPARE(k->frameGeometry().top(), Window1::ref().frameGeometry().top());
    // Before any resize the key canvas is 256 wide and 515 high below the 85-pixel toolbar.
    QCOMPARE(k->Canvas1->geometry(), QRect(0, 85, 256, 515));  // the whole key shows
    k->resize(width, 400);
    QTRY_COMPARE(k->size(), QSize(width, 400));
    settle();
    QCOMPARE(k->Canvas1->geometry(), QRect(0, 85, width, 315));
    QCOMPARE(k->StaticText1->y(), hintTop);
    // The buttons follow the right edge: at width 600 PushButton1 sits at x 527 and PushButton3 at
    // (482, 35).
    QCOMPARE(k->PushButton1->x(), width - 73);
    QCOMPARE(k->PushButton3->pos(), QPoint(width - 118, 35));
    QVERIFY(inkShare(k->Canvas1->grab().toImage()) > 0.001);
  }

  // Closes every window and detaches the output, so the shell keeps no pointer to this fixture's
  // output once the tests end.
  void cleanupTestCase() {
    Module1::closeallwindows();
    kelvaro::setOutput(nullptr);
  }
};

QTEST_MAIN(PlotWindowTest)
#include "test_plot_window.moc"

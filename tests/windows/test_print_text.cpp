// Printing through the one page setup: Print Text of the report list, Print Picture and Print Key,
// all to PDF.

#include <QFontInfo>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "model/search.h"
#include "platform/qpainter_surface.h"
#include "render/surface.h"
#include "test_plot_support.h"

using namespace plottest;

// Qt Test runs initTestCase once, init before each slot and cleanupTestCase last, so these members
// live across all slots and init puts their state back between them.
class PrintTextTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  // output holds the address of dialogs, so dialogs must stay declared above it: members are built
  // in declaration order.
  kelvaro::QtOutput output{&dialogs};
  // PDFs are written into this temporary folder, which init hands to dialogs.
  QTemporaryDir dir;

  static void fillReport(const QStringList& rows) {
    QListWidget* list = Window1::ref().ListBox1;
    list->clear();
    list->addItems(rows);
  }

  // Lines of Courier 12 that one page holds, measured on the page surface the printing uses.
  int linesPerPage() {
    // Opens a real print job with the current page settings, in points, so the count matches what
    // Print Text will lay out.
    const auto start = output.startPrint(Module1::PrinterSettings, kelvaro::PageUnits::Points);
    // -1 makes the caller's perPage > 10 check fail.
    if (!start.job) return -1;
    kelvaro::Surface& g = start.job->page();
    g.setFontName(kelvaro::reportFont);
    g.setFontSize(12);
    // Usable height is the page less 72 points, capped at 684: a 792-point page gives 720, capped
    // to 684.
    const double height = std::min(684.0, g.height() - 72.0);
    // The 1e-9 keeps an exact fit from losing a line to rounding: 684 / 14.25 is 48 and must not
    // floor to 47.
    const int lines = static_cast<int>(std::floor(height / g.textHeight() + 1e-9));
    std::string error;
    // The job is finished so no open job lingers into the test; its error text is not looked at.
    start.job->finish(error);
    return lines;
  }

  static QString pdfText(const QString& pdf) {
    // An empty result means pdftotext is missing, and each caller then skips instead of failing.
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) return {};
    QProcess p;
    // -layout keeps each printed line on its own text line, and "-" sends the text to standard
    // output.
    p.start(tool, {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    start(ui, quits, output);
  }

  void init() {
    Module1::closeallwindows();
    loadStructure();
    // Cleared settings make the first page setup of each test start from the defaults, which the
    // first test expects to be portrait.
    Module1::PrinterSettings.clear();
    // The reset also empties the folder, so it is set again on the next line.
    dialogs = ScriptedDialogs{};
    dialogs.folder = dir.path();
    ui.messages.clear();
  }

  void allThreeShareOnePageSetup() {
    // The first print starts from the defaults; the user turns the page and confirms.
    dialogs.landscapeOnSetup = true;
    Window1::ref().PushButtonPrint->click();
    // Only the first page setup turns the page; later setups confirm whatever they are offered.
    dialogs.landscapeOnSetup = false;
    const std::string confirmed = Module1::PrinterSettings;
    QVERIFY(confirmed.find("orientation=landscape") != std::string::npos);
    // Print Picture and Print Key are offered what Print Text confirmed.
    Window1::ref().DrawPrint_Action();
    WindowKey::Show();
    WindowKey::live()->PushButton4->click();
    // One page setup per print command, in the order Text, Picture, Key.
    QCOMPARE(dialogs.pageSetupStartedFrom.size(), std::size_t(3));
    QVERIFY(dialogs.pageSetupStartedFrom[0].find("orientation=portrait") != std::string::npos);
    QCOMPARE(dialogs.pageSetupStartedFrom[1], confirmed);
    QCOMPARE(dialogs.pageSetupStartedFrom[2], confirmed);
    QCOMPARE(dialogs.pdfs.size(), std::size_t(3));
    for (const QString& pdf : dialogs.pdfs) QCOMPARE(pdfPages(pdf), 1);
    QVERIFY(ui.messages.empty());
  }

  void cancellingThePageSetupKeepsTheOldSettings() {
    dialogs.landscapeOnSetup = true;
    Window1::ref().DrawPrint_Action();
    const std::string confirmed = Module1::PrinterSettings;
    dialogs.landscapeOnSetup = false;
    // The next page setup answers Cancel.
    dialogs.pageSetupAnswers = {false};
    const int before = dialogs.printDialogs;
    Window1::ref().PushButtonPrint->click();
    QCOMPARE(dialogs.printDialogs, before);  // no print dialog after a cancelled page setup
    QCOMPARE(Module1::PrinterSettings, confirmed);
    // A cancelled print dialog keeps the page setup just confirmed.
    dialogs.printAnswers = {false};
    Window1::ref().PushButtonPrint->click();
    QCOMPARE(Module1::PrinterSettings, confirmed);
    // Only the Print Picture run wrote a PDF; both Print Text attempts stopped before printing.
    QCOMPARE(dialogs.pdfs.size(), std::size_t(1));
  }

  void aReportThatFillsAPageExactlyGivesNoEmptyPage() {
    const int perPage = linesPerPage();
    QVERIFY(perPage > 10);
    struct Case {
      int rows, pages;
    } cases[] = {{perPage, 1}, {perPage + 1, 2}, {2 * perPage, 2}, {1, 1}};
    for (const Case& c : cases) {
      QStringList rows;
      for (int i = 1; i <= c.rows; ++i)
        rows << QStringLiteral("   %1)  C%1   0.10000  0.20000").arg(i);
      fillReport(rows);
      // Clearing makes pdfs[0] the output of this case alone.
      dialogs.pdfs.clear();
      Window1::ref().PushButtonPrint->click();
      QCOMPARE(dialogs.pdfs.size(), std::size_t(1));
      QCOMPARE(pdfPages(dialogs.pdfs[0]), c.pages);
      QCOMPARE(Window1::ref().ListBox1->count(), c.rows);  // the report keeps its rows
    }
  }

  void printTextLeavesTheWindowsOpen() {
    Window1::ref().PushButtonGraph->click();
    WindowKey::Show();
    WindowAdjust::Show();
    Window1::ref().PushButtonPrint->click();
    QCOMPARE(dialogs.pdfs.size(), std::size_t(1));
    QVERIFY(Module1::graphopen && Module1::keyopen && Module1::adjustopen);
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  void rowsWiderThanTheColumnAreWrappedNotCut() {
    // Twenty words plus LASTWORD make a row of 108 characters, wider than one printed line.
    const QString wide = QString("wide ").repeated(20) + "LASTWORD";
    fillReport({"Title row", wide});
    Window1::ref().PushButtonPrint->click();
    const QString text = pdfText(dialogs.pdfs.at(0));
    if (text.isEmpty()) QSKIP("pdftotext is not installed");
    QVERIFY(text.contains("Title row"));
    QVERIFY(text.contains("LASTWORD"));
    // Exactly 20 shows that wrapping neither drops nor repeats a word.
    QVERIFY2(text.count("wide") == 20, qPrintable(text));
  }

  // The rows of a Distances listing are up to 75 characters wide: on A4 and on Letter each
  // stays one printed line.
  void aDistancesListingPrintsOneLinePerRow() {
    Window1::ref().ListBox1->clear();
    Module1::quest = "Distances";
    Module1::ar(1) = 1;
    Module1::ar(2) = Module1::natom;
    Module1::ar(3) = 1;
    Module1::ar(4) = Module1::natom;
    Module1::ar5 = 3;
    Module1::search();
    QListWidget* list = Window1::ref().ListBox1;
    int rows = 0, widest = 0;
    for (int i = 0; i < list->count(); ++i) {
      const QString row = list->item(i)->text();
      if (!row.trimmed().isEmpty()) ++rows;
      widest = std::max(widest, int(row.size()));
    }
    QVERIFY(rows > 10);
    // At least 72 characters makes sure rows near the 75-character width are tried on both papers.
    QVERIFY(widest >= 72);
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
      dialogs.pageOnSetup = QPageSize(paper);
      dialogs.pdfs.clear();
      Window1::ref().PushButtonPrint->click();
      QCOMPARE(dialogs.pdfs.size(), std::size_t(1));
      const QString text = pdfText(dialogs.pdfs[0]);
      if (text.isEmpty()) QSKIP("pdftotext is not installed");
      int lines = 0;
      for (const QString& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) ++lines;
      // Any wrapped row would add a line and break the equality.
      QVERIFY2(lines == rows, qPrintable(text));
      // The Å is checked after printing and extraction, read back as UTF-8.
      QVERIFY(text.contains(QString::fromUtf8("\u00c5 (100 pm)")));
    }
    // Clearing the paper lets later tests use the default page again.
    dialogs.pageOnSetup.reset();
  }

  // Report rows are columns: the printed font keeps them aligned.
  void reportFontIsFixedPitch() {
    const QFont font(kelvaro::QPainterSurface::resolveFamily(kelvaro::reportFont));
    QVERIFY(QFontInfo(font).fixedPitch());
  }

  void cleanupTestCase() {
    Module1::closeallwindows();
    // The output is detached before the members it refers to are destroyed.
    kelvaro::setOutput(nullptr);
  }
};

QTEST_MAIN(PrintTextTest)
#include "test_print_text.moc"

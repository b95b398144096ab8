// The update window against an HTTP server on 127.0.0.1: the message for each answer to the
// version request, the failures that count as no connection, and the download to a folder that
// stands in for the desktop, with the file handed to a recording opener.

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <climits>

#include "app/menu.h"
#include "app/windowdownload.h"
#include "loopback_server.h"
#include "platform/desktop.h"
#include "shell_fixture.h"

using namespace shelltest;
using kelvaro::Slot;
using loopback::Route;

Q_DECLARE_METATYPE(loopback::Route)

namespace {

/// The desktop as the update window sees it: a folder of the test's own and a recording opener.
struct TestDesktop : kelvaro::Desktop {
  bool network = true;
  bool dark = false;
  QString folder;
  QStringList opened;
  bool networkAvailable() override { return network; }
  QString downloadFolder() override { return folder; }
  bool openFile(const QString& path) override {
    opened << path;
    return true;
  }
  bool darkMode() override { return dark; }
};

// The running program's version text as a QString, used to build the expected messages; each test
// resets Module1::version to the same text in init.
const QString running = QString::fromLatin1(Module1::versionText);

// Splits on '\n' so a message compares line by line; an empty line between two paragraphs becomes
// an empty string in the list, as in the up-to-date message.
QStringList lines(const QLabel* label) { return label->text().split(QLatin1Char('\n')); }

const QStringList noConnection = {"Web connection was unsuccessful.",
                                  "Please check network or use a browser to access link."};
const QStringList downloadFailed = {"The download was unsuccessful.",
                                    "Please check network or use a browser to access link."};

// Each byte depends on its position: i = 0 gives 7, i = 1 gives 138, i = 2 gives 18. A file that
// is cut, shifted or zero-filled therefore compares unequal to the expected archive.
QByteArray archiveBytes(int size) {
  QByteArray b(size, '\0');
  for (int i = 0; i < size; ++i) b[i] = static_cast<char>((i * 131 + 7) % 251);
  return b;
}

// An unreadable or absent file yields "(missing)", so it never equals an expected archive, nor the
// empty contents expected of the empty "(1)" file.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

// desk is installed once by address in initTestCase and reset by assignment in init, so the window
// keeps seeing the same object with fresh values for every test.
class DownloadTest : public QObject {
  Q_OBJECT
  TestUi ui;
  int quits = 0;
  TestDesktop desk;
  // Held by pointer so init can replace it; destroying the previous QTemporaryDir removes that
  // folder and anything a test left in it.
  std::unique_ptr<QTemporaryDir> folder;

  /// Opens the update window against `base`, which must be on this computer.
  static WindowDownload* check(const QString& base) {
    if (!base.startsWith(QStringLiteral("http://127.0.0.1:"))) return nullptr;
    // This is the address the window asks; cleanup restores Module1::websourceAddress after each
    // test.
    Module1::websource = base.toStdString();
    kelvaro::showWindow(Slot::Download);
    // The window's current instance, or nullptr once it has closed, as cleanup checks after
    // WindowDownload::Close.
    return WindowDownload::live();
  }

  QStringList filesInFolder() const {
    // Hidden and system files are listed too, so a leftover partial download cannot escape the
    // count; sorting by name keeps the list comparable.
    return QDir(desk.folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  }

  /// Runs the check against a server offering 2.5 and starts the download by Return.
  static WindowDownload* startDownload(const loopback::Server& server) {
    WindowDownload* w = check(server.base());
    // The Download button shows only when the server offered a newer version; without it there is
    // nothing to start.
    if (w == nullptr || !w->PushButton2->isVisible()) return nullptr;
    w->activateWindow();
    // Where the user presses it: the focus is on Later, which passes Return on to Download.
    if (!QTest::qWaitForWindowActive(w) || w->focusWidget() != w->PushButton1) return nullptr;
    // Returns as soon as the key is delivered; the download then runs through the event loop,
    // which the callers wait on with QTRY.
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    return w;
  }

 private slots:
  void initTestCase() {
    // Straight to 127.0.0.1, whatever proxy the environment names.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    // With no application proxy every request goes directly to the loopback server, so
    // server.requests() counts exactly what the window sent.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    startProgram(ui, quits);
    // Installs the real update window for Slot::Download, so showWindow in check creates a
    // WindowDownload rather than anything else.
    kelvaro::installWindow<WindowDownload>();
    App::Event_Opening();
    // The intro window shown at opening is closed so that it cannot be the active window when
    // startDownload waits for the update window to become active.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("WindowIntro")) w->close();
    kelvaro::setDesktop(&desk);
  }

  void init() {
    // Each test gets an empty folder of its own, so filesInFolder sees only what that test's
    // download wrote.
    folder = std::make_unique<QTemporaryDir>();
    desk = TestDesktop{};
    desk.folder = folder->path();
    Module1::version = Module1::versionText;
    // Generous defaults for a loopback server; the tests about time-outs and stalls lower these to
    // 200 ms themselves.
    WindowDownload::versionTimeout = std::chrono::seconds(20);
    WindowDownload::downloadInactivity = std::chrono::seconds(20);
  }

  void cleanup() {
    // Closes a window a test left open, including one in the middle of a download, so the next
    // test's check opens a fresh one.
    WindowDownload::Close();
    QVERIFY(WindowDownload::live() == nullptr);
    Module1::websource = Module1::websourceAddress;
  }

  // The desktop pointer is cleared before desk, a member, goes away with the test object.
  void cleanupTestCase() { kelvaro::setDesktop(nullptr); }

  void versionAnswers_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QStringList>("message");
    QTest::addColumn<bool>("newer");
    const QByteArray v = Module1::versionText;
    const QStringList upToDate = {"You are running version " + running + ".", "",
                                  "This 64 bit version of Kelvaro is up to date."};
    const QStringList brokenLink = {"There is a problem with the update link.",
                                    "Please use a browser to access link."};
    QTest::newRow("the running version") << v << false << upToDate << false;
    QTest::newRow("the running version, dark mode")
        << v << true << (upToDate + QStringList{"Currently running in dark mode."}) << false;
    // These rows expect a trailing line end, a byte-order mark, blanks, CRLF and a different
    // letter case all to be read as the running version.
    QTest::newRow("with a line end") << v + "\n" << false << upToDate << false;
    QTest::newRow("byte-order mark, blanks, CRLF") << "\xEF\xBB\xBF  " + v + " \r\n"
                                                   << false << upToDate << false;
    QTest::newRow("other letter case") << v.toUpper() << false << upToDate << false;
    // Text order, not numbers: 2.5 is after 2.47, and 2.100 before it.
    QTest::newRow("newer") << QByteArray("2.5 June 1, 2025\n") << false
                           << QStringList{"The newest version is 2.5 June 1, 2025.",
                                          "You are running version " + running + ".", "",
                                          "Download latest version to desktop?"}
                           << true;
    // An older online version is reported without a period after the running version, with the
    // online text quoted as it came.
    QTest::newRow("older") << QByteArray("2.100") << false
                           << QStringList{"You are running version " + running,
                                          "which is newer than online 2.100."}
                           << false;
    // An empty reply sorts before any version text, so it is reported as older, with nothing
    // between "online" and the period.
    QTest::newRow("empty") << QByteArray() << false
                           << QStringList{"You are running version " + running,
                                          "which is newer than online ."}
                           << false;
    // A reply holding '<' anywhere, as the next row puts further in, counts as a broken link
    // rather than a version.
    QTest::newRow("a web page") << QByteArray("<html><body>Moved</body></html>") << false
                                << brokenLink << false;
    QTest::newRow("< further in") << QByteArray("2.5<br>") << false << brokenLink << false;
    // One hundred thousand characters are refused as too long instead of being compared as a
    // version.
    QTest::newRow("far too long for a version")
        << QByteArray(100000, '9') << false << brokenLink << false;
  }

  void versionAnswers() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, dark);
    QFETCH(QStringList, message);
    QFETCH(bool, newer);
    desk.dark = dark;
    loopback::Server server({{"/Kelvaro_version.txt", Route{200, reply}}});
    WindowDownload* w = check(server.base());
    QVERIFY(w != nullptr);
    // A single check sends exactly one request, whatever the answer.
    QCOMPARE(server.requests(), 1);
    QCOMPARE(lines(w->StaticText1), message);
    QCOMPARE(w->PushButton1->text(), newer ? QStringLiteral("Later") : QStringLiteral("Close"));
    QCOMPARE(w->PushButton2->isVisible(), newer);
    QVERIFY(w->PushButton2->isDefault());  // Return presses it only while it shows
    QVERIFY(w->PushButton1->isVisible());
    QVERIFY(!w->ProgressBar1->isVisible());
    QVERIFY(!w->StaticText2->isVisible());
    // The address field shows the base that was asked, so the user can copy it into a browser.
    QCOMPARE(w->EditField1->text(), server.base());
    QCOMPARE(w->windowTitle(), QStringLiteral("Update"));
    QCOMPARE(w->size(), QSize(370, 200));
    // The window sits 20 pixels right of the main window's frame and has a fixed size of 370 by
    // 200.
    QCOMPARE(w->x(), Window1::ref().frameGeometry().left() + 20);
    QVERIFY(desk.opened.isEmpty());
  }

  // The framing is carried as an int and cast back to Route::Framing when the route is built.
  void failedRequestsSayNoConnection_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("framing");
    QTest::addColumn<bool>("refused");
    // A version text in an error reply is not the online version.
    QTest::newRow("404") << 404 << QByteArray("2.5") << int(Route::Length) << false;
    QTest::newRow("500") << 500 << QByteArray("2.5") << int(Route::Length) << false;
    // A web server's error page is often several kilobytes long.
    QTest::newRow("404 with a long error page")
        << 404 << "<html><body>" + QByteArray(8000, 'x') + "</body></html>" << int(Route::Length)
        << false;
    // The refusing base has nothing listening, so the request fails before reaching the server,
    // and the server counts none.
    QTest::newRow("refused port") << 200 << QByteArray("2.5") << int(Route::Length) << true;
    // A silent server never answers; only the 200 ms versionTimeout set in the test ends the wait.
    QTest::newRow("time-out") << 200 << QByteArray("2.5") << int(Route::Silent) << false;
    QTest::newRow("cut short") << 200 << QByteArray("2.5") << int(Route::Short) << false;
  }

  void failedRequestsSayNoConnection() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, framing);
    QFETCH(bool, refused);
    // Short enough that the silent row ends quickly; the check at 10 s shows this setting, not the
    // network default, was used.
    WindowDownload::versionTimeout = std::chrono::milliseconds(200);
    loopback::Server server(
        {{"/Kelvaro_version.txt", Route{status, body, Route::Framing(framing), -1}}});
    QElapsedTimer clock;
    clock.start();
    WindowDownload* w = check(refused ? loopback::Server::refusingBase() : server.base());
    QVERIFY(w != nullptr);
    QVERIFY(clock.elapsed() < 10000);  // the time-out is the window's setting, not 30 s
    QCOMPARE(lines(w->StaticText1), noConnection);
    QCOMPARE(w->PushButton1->text(), QStringLiteral("Close"));
    QVERIFY(!w->PushButton2->isVisible());
    QCOMPARE(server.requests(), refused ? 0 : 1);
  }

  void noNetworkAsksNothing() {
    // With networkAvailable false the window shows the no-connection message without asking, so
    // the server counts zero requests.
    desk.network = false;
    loopback::Server server({{"/Kelvaro_version.txt", Route{200, "2.5"}}});
    WindowDownload* w = check(server.base());
    QVERIFY(w != nullptr);
    QCOMPARE(lines(w->StaticText1), noConnection);
    QVERIFY(!w->PushButton2->isVisible());
    QCOMPARE(server.requests(), 0);
  }

  void checkingAgainWhileOpenOnlyRaisesTheWindow() {
    loopback::Server server({{"/Kelvaro_version.txt", Route{200, Module1::versionText}}});
    Module1::websource = server.base().toStdString();
    // The File menu's check item, the path a user takes, rather than calling check directly.
    QAction* item = Window1::ref().menu()->item(QStringLiteral("FileCheck"));
    item->trigger();
    WindowDownload* first = WindowDownload::live();
    QVERIFY(first != nullptr);
    // A second trigger while the window is open reuses it; the count of one request shows no
    // second check ran.
    item->trigger();
    QCOMPARE(WindowDownload::live(), first);
    QCOMPARE(server.requests(), 1);
    // Closed, it is gone; the next check runs in a fresh window.
    first->PushButton1->click();
    // Clicking Close removes the instance, so the third trigger creates a new window and sends a
    // second request.
    QVERIFY(WindowDownload::live() == nullptr);
    item->trigger();
    QVERIFY(WindowDownload::live() != nullptr);
    QCOMPARE(server.requests(), 2);
  }

  void downloadWithLengthFollowsTheTotal() {
    const QByteArray archive = archiveBytes(1000);
    loopback::Server server({{"/Kelvaro_version.txt", Route{200, "2.5"}},
                             {"/Kelvaro.app.zip", Route{200, archive, Route::Length, 400}}});
    WindowDownload* w = startDownload(server);
    QVERIFY(w != nullptr);
    // Progress arrives through the event loop, so QTRY waits until the bar shows the 400 bytes
    // sent so far.
    QTRY_COMPARE(w->ProgressBar1->value(), 400);
    // A maximum of 1000 is the full archive length, which the Length framing announces in advance.
    QCOMPARE(w->ProgressBar1->maximum(), 1000);
    QVERIFY(w->ProgressBar1->isVisible());
    QCOMPARE(lines(w->StaticText2),
             QStringList({"Downloading to desktop...", "This window will close when finished."}));
    // While a download runs, Download is disabled; the click that follows changes nothing, and
    // Later keeps its text.
    QVERIFY(!w->PushButton2->isEnabled());  // one download at a time
    w->PushButton2->click();
    QCOMPARE(w->PushButton1->text(), QStringLiteral("Later"));
    // The archive's final name does not appear until the download completes;
    // closingDuringADownloadStopsIt shows the partial data sits in another file meanwhile.
    QVERIFY(!filesInFolder().contains(QStringLiteral("Kelvaro.app.zip")));
    server.resume();
    // The window closes itself once the archive has been written and handed to the opener.
    QTRY_VERIFY(WindowDownload::live() == nullptr);
    const QString target = desk.folder + QStringLiteral("/Kelvaro.app.zip");
    // Only the finished archive is left: the partial file has been replaced, not kept beside it.
    QCOMPARE(filesInFolder(), QStringList{"Kelvaro.app.zip"});
    QCOMPARE(fileBytes(target), archive);
    QCOMPARE(desk.opened, QStringList{target});
    QCOMPARE(server.requests(), 2);
  }

  void chunkedDownloadShowsABusyBar() {
    const QByteArray archive = archiveBytes(3000);
    loopback::Server server({{"/Kelvaro_version.txt", Route{200, "2.5"}},
                             {"/Kelvaro.app.zip", Route{200, archive, Route::Chunked, 1000}}});
    WindowDownload* w = startDownload(server);
    QVERIFY(w != nullptr);
    // Chunked framing gives no total, so the bar is switched to Qt's busy form, with a minimum and
    // maximum of 0.
    QTRY_VERIFY(w->ProgressBar1->maximum() == 0);
    QCOMPARE(w->ProgressBar1->minimum(), 0);
    server.resume();
    QTRY_VERIFY(WindowDownload::live() == nullptr);
    QCOMPARE(fileBytes(desk.folder + QStringLiteral("/Kelvaro.app.zip")), archive);
    QCOMPARE(desk.opened.size(), 1);
  }

  void aFailedDownloadKeepsNothing_data() {
    // A Route column needs the Q_DECLARE_METATYPE declared at the top of the file.
    QTest::addColumn<Route>("archive");
    QTest::addColumn<bool>("folderMissing");
    QTest::addColumn<int>("requests");
    QTest::newRow("404") << Route{404, "<html>Not here</html>"} << false << 2;
    QTest::newRow("cut short") << Route{200, archiveBytes(500), Route::Short, -1} << false << 2;
    // The server stops after 100 of the 500 bytes and is never resumed; only the 200 ms
    // downloadInactivity ends the download.
    QTest::newRow("stalls") << Route{200, archiveBytes(500), Route::Length, 100} << false << 2;
    // A missing folder is found before the archive is requested, so the server counts only the
    // version request.
    QTest::newRow("no desktop folder") << Route{200, archiveBytes(500)} << true << 1;
  }

  void aFailedDownloadKeepsNothing() {
    QFETCH(Route, archive);
    QFETCH(bool, folderMissing);
    QFETCH(int, requests);
    WindowDownload::downloadInactivity = std::chrono::milliseconds(200);
    if (folderMissing) desk.folder += QStringLiteral("/not there");
    loopback::Server server(
        {{"/Kelvaro_version.txt", Route{200, "2.5"}}, {"/Kelvaro.app.zip", archive}});
    WindowDownload* w = startDownload(server);
    QVERIFY(w != nullptr);
    // The bar hides when the download ends, whether it succeeded or failed, so this waits for the
    // failure to be handled.
    QTRY_VERIFY(!w->ProgressBar1->isVisible());
    // The missing-folder message names the folder itself, with a period, instead of the network
    // advice.
    if (folderMissing)
      QCOMPARE(lines(w->StaticText1),
               QStringList({"The download could not be saved in", desk.folder + "."}));
    else
      QCOMPARE(lines(w->StaticText1), downloadFailed);
    QVERIFY(!w->StaticText2->isVisible());
    // Download is enabled again after a failure, so the user can retry from the same window.
    QVERIFY(w->PushButton2->isEnabled());
    // Nothing stays behind: neither a partial file nor a final archive.
    QCOMPARE(filesInFolder(), QStringList());
    QVERIFY(desk.opened.isEmpty());
    QCOMPARE(server.requests(), requests);
    w->PushButton1->click();  // Later still closes
    QVERIFY(WindowDownload::live() == nullptr);
  }

  // Both the plain name and "(1)" are taken, so the download must go to "(2)"; the old files keep
  // their contents and the opener receives the new name.
  void anExistingArchiveIsNeverOverwritten() {
    QFile old(desk.folder + QStringLiteral("/Kelvaro.app.zip"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the archive of last year");
    old.close();
    QFile older(desk.folder + QStringLiteral("/Kelvaro.app (1).zip"));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.close();
    const QByteArray archive = archiveBytes(700);
    loopback::Server server(
        {{"/Kelvaro_version.txt", Route{200, "2.5"}}, {"/Kelvaro.app.zip", Route{200, archive}}});
    QVERIFY(startDownload(server) != nullptr);
    QTRY_VERIFY(WindowDownload::live() == nullptr);
    QCOMPARE(fileBytes(old.fileName()), QByteArray("the archive of last year"));
    QCOMPARE(fileBytes(older.fileName()), QByteArray());
    const QString next = desk.folder + QStringLiteral("/Kelvaro.app (2).zip");
    QCOMPARE(fileBytes(next), archive);
    QCOMPARE(desk.opened, QStringList{next});
    QCOMPARE(filesInFolder().size(), 3);
  }

  void closingDuringADownloadStopsIt_data() {
    QTest::addColumn<bool>("quit");
    QTest::newRow("the window closes") << false;
    // The program's Quit ends the event loop without closing the windows on the way out.
    QTest::newRow("the program quits") << true;
  }

  void closingDuringADownloadStopsIt() {
    QFETCH(bool, quit);
    loopback::Server server(
        {{"/Kelvaro_version.txt", Route{200, "2.5"}},
         {"/Kelvaro.app.zip", Route{200, archiveBytes(1000), Route::Length, 300}}});
    WindowDownload* w = startDownload(server);
    QVERIFY(w != nullptr);
    QTRY_COMPARE(w->ProgressBar1->value(), 300);
    // Halfway through, exactly one file exists, the partial one, and it must be gone after either
    // way of stopping.
    QCOMPARE(filesInFolder().size(), 1);  // the partial file
    if (quit) {
      // Posted with a delay of 0, the exit runs once exec has started its loop, so exec returns
      // right away without closing any window.
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
      QCoreApplication::exec();
    } else {
      w->close();
      QVERIFY(WindowDownload::live() == nullptr);
    }
    QCOMPARE(filesInFolder(), QStringList());
    QVERIFY(desk.opened.isEmpty());
  }

  void progressFitsTheBar_data() {
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent");
    QTest::newRow("small") << qint64(250) << qint64(1000) << 25;
    QTest::newRow("past the first 100") << qint64(5000) << qint64(20000) << 25;
    // Three and six billion bytes do not fit in an int, so the bar's range must be scaled down
    // while the ratio is kept at 50 percent.
    QTest::newRow("past 2 GiB") << qint64(3) * 1000 * 1000 * 1000 << qint64(6) * 1000 * 1000 * 1000
                                << 50;
    // A total of -1 means the size is unknown, which the test expects to give a busy bar.
    QTest::newRow("unknown size") << qint64(4096) << qint64(-1) << -1;
  }

  void progressFitsTheBar() {
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(int, percent);
    // The window is opened only for its bar; without a network it sends no request, so port 9 is
    // never contacted.
    desk.network = false;  // no request: only the bar is looked at
    WindowDownload* w = check(QStringLiteral("http://127.0.0.1:9/"));
    QVERIFY(w != nullptr);
    // The progress handler is called directly with the row's numbers, so no real transfer is
    // involved.
    w->FileDownloader_ReceivingProgressed(received, total);
    QProgressBar* bar = w->ProgressBar1;
    if (percent < 0) {
      QCOMPARE(bar->maximum(), 0);  // a busy bar
      return;
    }
    QVERIFY(bar->maximum() > 0 && bar->maximum() <= INT_MAX);
    // The percentage comes from the bar itself: for 250 of 1000, a value and maximum in the same
    // ratio round to 25.
    QCOMPARE(qRound(100.0 * bar->value() / bar->maximum()), percent);
  }
};

QTEST_MAIN(DownloadTest)
#include "test_download.moc"

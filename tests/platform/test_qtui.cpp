// The Qt interface of the core: messages wait out a paint, failures in handlers become messages,
// model text and widget text convert both ways, the report list on a list widget, the intro texts.

#include <QListWidget>
#include <QTest>
#include <stdexcept>

#include "model/module1.h"
#include "model/shell.h"
#include "platform/guard.h"
#include "platform/listreport.h"
#include "platform/qtui.h"
#include "platform/widgettext.h"
#include "support/recording_qtui.h"
#include "support/recording_ui.h"

// Messages sent through the installed ui are recorded in `shown`. Tests compare its contents and
// count.
class QtUiTest : public QObject {
  Q_OBJECT
  kelvaro::test::RecordingQtUi ui{{QStringLiteral("text"), {QStringLiteral("zrv")}}};

 private slots:
  // The model is reset and the record cleared, so every test counts messages from zero.
  void init() {
    Module1::reset();
    kelvaro::setUi(&ui);
    ui.shown.clear();
  }
  // The recording ui is removed after each test, so the global ui no longer points at it between
  // tests.
  void cleanup() { kelvaro::setUi(nullptr); }

  // A message raised while a PaintGuard lives is held back. It appears only after the guard ends
  // and the event loop has run. Outside a paint, a message shows at once.
  void aMessageRaisedWhilePaintingWaitsForThePaintToEnd() {
    kelvaro::newDrawingRequest();
    {
      kelvaro::PaintGuard painting;
      kelvaro::ui().message("Maximum number of bonds exceeded.");
      QVERIFY(ui.shown.empty());
    }
    QCoreApplication::processEvents();
    QCOMPARE(ui.shown, std::vector<std::string>{"Maximum number of bonds exceeded."});
    kelvaro::ui().message("now");
    QCOMPARE(ui.shown.back(), std::string("now"));
  }

  // Closing a message box exposes the plot again; that repaint must not bring the box back, or
  // the user could never get rid of it. A new drawing request shows it again.
  void aPaintMessageShowsOncePerDrawingRequest() {
    const std::string text = "Maximum number of bonds exceeded.";
    kelvaro::newDrawingRequest();
    // Three repaints raising the same text within one drawing request produce a single shown
    // message.
    for (int repaint = 0; repaint < 3; ++repaint) {
      kelvaro::PaintGuard painting;
      kelvaro::ui().message(text);
    }
    QCoreApplication::processEvents();
    QCOMPARE(ui.shown.size(), std::size_t(1));
    {
      kelvaro::PaintGuard painting;
      kelvaro::ui().message(text);
    }
    QCoreApplication::processEvents();
    QCOMPARE(ui.shown.size(), std::size_t(1));
    // A new drawing request clears the suppression, so the same text is shown a second time.
    kelvaro::newDrawingRequest();
    {
      kelvaro::PaintGuard painting;
      kelvaro::ui().message(text);
    }
    QCoreApplication::processEvents();
    QCOMPARE(ui.shown.size(), std::size_t(2));
  }

  void failuresInHandlersBecomeMessages() {
    // The text of a thrown std::exception appears inside the message. A thrown int still yields a
    // message. A handler that returns normally runs and adds none.
    kelvaro::guarded([] { throw std::runtime_error("The file could not be read."); });
    QCOMPARE(ui.shown.size(), std::size_t(1));
    QVERIFY(ui.shown[0].find("The file could not be read.") != std::string::npos);
    kelvaro::guarded([] { throw 42; });
    QCOMPARE(ui.shown.size(), std::size_t(2));
    bool ran = false;
    kelvaro::guarded([&] { ran = true; });
    QVERIFY(ran);
    QCOMPARE(ui.shown.size(), std::size_t(2));
  }

  void textConvertsBetweenModelAndWidgets_data() {
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QByteArray>("back");
    // CR, CRLF and LF all become LF in widget text and come back as CR alone. So CRLF does not
    // round-trip to itself, while UTF-8 bytes pass through unchanged.
    QTest::newRow("CR") << QByteArray("a\rb") << "a\nb" << QByteArray("a\rb");
    QTest::newRow("CRLF") << QByteArray("a\r\nb") << "a\nb" << QByteArray("a\rb");
    QTest::newRow("LF") << QByteArray("a\nb\n") << "a\nb\n" << QByteArray("a\rb\r");
    QTest::newRow("UTF-8") << QByteArray("\xC3\x85 (100 pm)")
                           << QString::fromUtf8("\u00C5 (100 pm)")
                           << QByteArray("\xC3\x85 (100 pm)");
  }

  void textConvertsBetweenModelAndWidgets() {
    QFETCH(QByteArray, model);
    QFETCH(QString, widget);
    QFETCH(QByteArray, back);
    QCOMPARE(kelvaro::toWidgetText(model.toStdString()), widget);
    QCOMPARE(QByteArray::fromStdString(kelvaro::fromWidgetText(widget)), back);
  }

  void reportListAddsRowsExactly() {
    QListWidget list;
    list.addItem(QStringLiteral("old"));
    kelvaro::ListBoxReport report(&list);
    // RemoveAllRows drops the existing "old" item, so a count of 3 shows each AddRow adds exactly
    // one row. The empty string still becomes an empty row.
    report.RemoveAllRows();
    report.AddRow("Distances from C1");
    report.AddRow("");
    report.AddRow("  1.5400 \xC3\x85 (100 pm)");
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(1)->text(), QString());
    QCOMPARE(list.item(2)->text(), QString::fromUtf8("  1.5400 \u00C5 (100 pm)"));
  }

  void versionLineFollowsTheAppearance_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("line");
    QTest::newRow("light") << false << "Version 2.47 May 14, 2025 (64 bit) HiDPI universal.";
    QTest::newRow("dark") << true
                          << "Version 2.47 May 14, 2025 (64 bit) HiDPI universal dark mode.";
  }

  void versionLineFollowsTheAppearance() {
    QFETCH(bool, dark);
    QFETCH(QString, line);
    // Only the last CR-separated line is compared. The dark appearance adds " dark mode" before
    // the final full stop.
    Module1::version = Module1::versionText;
    const QString lines = QString::fromStdString(Module1::aboutVersionLines(dark));
    QCOMPARE(lines.split(QLatin1Char('\r')).last(), line);
  }

  void showbuttonsNeedsAnAtom() {
    kelvaro::test::RecordingUi counting;
    kelvaro::setUi(&counting);
    // With no atoms, showbuttons makes no ui call at all. With one atom it makes exactly one,
    // recorded as "buttons".
    Module1::showbuttons();
    QCOMPARE(counting.calls.size(), std::size_t(0));
    Module1::natom = 1;
    Module1::showbuttons();
    QCOMPARE(counting.calls, std::vector<std::string>{"buttons"});
  }
};

QTEST_MAIN(QtUiTest)
#include "test_qtui.moc"

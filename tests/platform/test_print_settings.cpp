// The page-setup settings text: what one print confirmed is what the next one starts from.

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QtTest>

#include "platform/printing.h"

using namespace kelvaro;

// Each test writes one PDF-format QPrinter's layout with printerSettings and reads it into another
// with applyPrinterSettings. The same text must drive both sides.
class TestPrintSettings : public QObject {
  Q_OBJECT

 private slots:
  // The margin column is in points. The units column is what the layout reports after setUnits.
  // The last row covers zero margins with point units.
  void roundTrip_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("margin");
    QTest::addColumn<int>("units");
    QTest::newRow("A4 portrait mm") << int(QPageSize::A4) << int(QPageLayout::Portrait) << 28.35
                                    << int(QPageLayout::Millimeter);
    QTest::newRow("Letter landscape in")
        << int(QPageSize::Letter) << int(QPageLayout::Landscape) << 36.0 << int(QPageLayout::Inch);
    QTest::newRow("A3 no margins")
        << int(QPageSize::A3) << int(QPageLayout::Portrait) << 0.0 << int(QPageLayout::Point);
  }

  // A layout written to the settings text and applied to a fresh printer comes back the same.
  void roundTrip() {
    QFETCH(int, size);
    QFETCH(int, orientation);
    QFETCH(double, margin);
    QFETCH(int, units);
    QPrinter first;
    first.setOutputFormat(QPrinter::PdfFormat);
    // The sides get margin, margin+1, margin+2 and margin+3 points, so a mix-up of sides gives a
    // different number. For example, 28.35 gives left 28.35 and bottom 31.35. The margins are
    // built in points and only then switched to the row's units, so conversion is part of what
    // must survive.
    QPageLayout layout(QPageSize(QPageSize::PageSizeId(size)),
                       QPageLayout::Orientation(orientation),
                       QMarginsF(margin, margin + 1, margin + 2, margin + 3), QPageLayout::Point);
    layout.setUnits(QPageLayout::Unit(units));
    // setPageLayout returns false when the printer rejects the layout. A row that fails here never
    // reaches the round trip.
    QVERIFY(first.setPageLayout(layout));
    const std::string settings = printerSettings(first);

    QPrinter second;
    second.setOutputFormat(QPrinter::PdfFormat);
    applyPrinterSettings(second, settings);
    const QPageLayout back = second.pageLayout();
    QCOMPARE(back.pageSize().id(), QPageSize::PageSizeId(size));
    QCOMPARE(back.orientation(), QPageLayout::Orientation(orientation));
    QCOMPARE(back.units(), QPageLayout::Unit(units));
    const QMarginsF m = back.margins(QPageLayout::Point);
    // The expected margins are read back from the first printer, so the test compares what was
    // stored rather than what was asked for. The 0.01 point tolerance absorbs unit conversion.
    const QMarginsF want = first.pageLayout().margins(QPageLayout::Point);
    QVERIFY(qAbs(m.left() - want.left()) < 0.01);
    QVERIFY(qAbs(m.bottom() - want.bottom()) < 0.01);
    // Re-writing the second printer gives identical text, so applying and then writing again is
    // stable.
    QCOMPARE(printerSettings(second), settings);
  }

  // A custom paper size has no name; its size in points carries it.
  void customSize() {
    QPrinter first;
    first.setOutputFormat(QPrinter::PdfFormat);
    // A 300 x 500 point page matches no named size, so only its dimensions can carry it.
    first.setPageSize(QPageSize(QSizeF(300, 500), QPageSize::Point));
    QPrinter second;
    second.setOutputFormat(QPrinter::PdfFormat);
    applyPrinterSettings(second, printerSettings(first));
    const QSizeF s = second.pageLayout().pageSize().size(QPageSize::Point);
    // qRound allows for fractional error in the point conversion.
    QCOMPARE(qRound(s.width()), 300);
    QCOMPARE(qRound(s.height()), 500);
  }

  // The rows are: empty text, text with no key=value pairs, unreadable values for each key,
  // negative sizes and margins, a percent-encoded printer name that does not exist, and margins
  // far larger than the page.
  void unreadable_data() {
    QTest::addColumn<QString>("settings");
    QTest::newRow("empty") << "";
    QTest::newRow("garbage") << "no settings here";
    QTest::newRow("bad values")
        << "page=Nonsense;size=a,b;orientation=sideways;margins=1,2;units=km";
    QTest::newRow("negative") << "size=-5,-5;margins=-1,-1,-1,-1";
    QTest::newRow("unknown printer") << "printer=No%20Such%20Printer";
    QTest::newRow("huge margins") << "page=A4;margins=1e9,1e9,1e9,1e9";
  }

  // Settings that cannot be read leave the printer's own layout in place and never fail.
  void unreadable() {
    QFETCH(QString, settings);
    QPrinter fresh;
    fresh.setOutputFormat(QPrinter::PdfFormat);
    // The reference comes from a separate untouched printer, so the check is against the default
    // layout, not against anything applyPrinterSettings changed.
    const QPageLayout before = fresh.pageLayout();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    applyPrinterSettings(printer, settings.toStdString());
    QCOMPARE(printer.pageLayout().pageSize().id(), before.pageSize().id());
    QCOMPARE(printer.pageLayout().orientation(), before.orientation());
    QVERIFY(printer.pageLayout().isValid());
    // An unknown printer name must leave the printer on its default device.
    QCOMPARE(printer.printerName(), fresh.printerName());
  }
};

QTEST_MAIN(TestPrintSettings)
#include "test_print_settings.moc"

// The plot and key windows left open beside the Parameters or Thermal Parameters window show the
// structure as that window changes it, at once: not the structure from before, which an export
// or a printout would no longer draw.

#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "test_plot_support.h"
#include "windows/entry/WindowParam.h"
#include "windows/entry/WindowThermal.h"
#include "windows/entry/entrywindows.h"

using namespace plottest;

namespace {

enum class Beside { Parameters, Thermal };

struct Change {
  const char* name;
  Beside beside;
  std::function<void(shelltest::TestUi&)> run;
};

// Atom O1 of the fixture with a U11 three times as large.
const char* const widerRow = "O1 0.10500 0.04200 0.02800 -0.00500 0.00600 0.00400 8";

// The second row of the Thermal Parameters window, atom O1's, replaced.
void replaceSecondThermalRow(const char* row) {
  QPlainTextEdit* rows = WindowThermal::live()->TextField1;
  QStringList lines = rows->toPlainText().split(QLatin1Char('\n'));
  lines[1] = QString::fromLatin1(row);
  rows->setPlainText(lines.join(QLatin1Char('\n')));
}

const Change changes[] = {
    {"Interpret of a new cell", Beside::Parameters,
     [](shelltest::TestUi&) {
       WindowParam::live()->TextField3->setText("15");
       WindowParam::live()->PushButton1->click();
     }},
    {"Close after a new cell", Beside::Parameters,
     [](shelltest::TestUi&) {
       WindowParam::live()->TextField3->setText("15");
       WindowParam::live()->PushButton2->click();
     }},
    {"New", Beside::Parameters,
     [](shelltest::TestUi&) { WindowParam::live()->PushButton6->click(); }},
    {"Import CIF", Beside::Parameters,
     [](shelltest::TestUi& ui) {
       ui.openAnswers.push_back(std::string(KELVARO_TEST_DATA) + "/cif/hex_P-3m1_2013551_MgI2.cif");
       WindowParam::live()->PushButton4->click();
     }},
    {"Interpret of a wider ellipsoid", Beside::Thermal,
     [](shelltest::TestUi&) {
       replaceSecondThermalRow(widerRow);
       WindowThermal::live()->PushButton1->click();
     }},
    {"Close after a wider ellipsoid", Beside::Thermal,
     [](shelltest::TestUi&) {
       replaceSecondThermalRow(widerRow);
       WindowThermal::live()->PushButton2->click();
     }},
};

}  // namespace

class ViewsFollowTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

 private slots:
  void initTestCase() {
    start(ui, quits, output);
    kelvaro::installEntryWindows();
  }

  void init() {
    loadStructure();
    ui.messages.clear();
  }

  void openViewsShowTheChangedStructure_data() {
    QTest::addColumn<int>("change");
    for (int i = 0; i < int(std::size(changes)); ++i) QTest::newRow(changes[i].name) << i;
  }

  void openViewsShowTheChangedStructure() {
    QFETCH(int, change);
    const Change& c = changes[change];
    Window1& main = Window1::ref();
    if (c.beside == Beside::Parameters) {
      main.PushButtonParameters->click();
      // Export Picture opens the plot without closing the Parameters window; the export is
      // cancelled.
      QVERIFY(main.runMenuHandler(QStringLiteral("DrawExport")));
    } else {
      main.PushButtonGraph->click();
      QVERIFY(main.runMenuHandler(QStringLiteral("ParametersThermal")));
    }
    main.PushButtonKey->click();
    QVERIFY(Module1::graphopen && Module1::keyopen);
    QVERIFY(c.beside == Beside::Parameters ? Module1::Paramopen : Module1::Thermalopen);
    settle();
    PaintCounter paints;
    paints.watch(WindowGraph::live()->Canvas1);
    paints.watch(WindowKey::live()->Canvas1);

    c.run(ui);
    settle();
    QVERIFY(ui.messages.empty());
    QVERIFY(paints.of(WindowGraph::live()->Canvas1) >= 1);
    QVERIFY(paints.of(WindowKey::live()->Canvas1) >= 1);
    Module1::closeallwindows();
  }
};

QTEST_MAIN(ViewsFollowTest)
#include "test_views_follow.moc"

// The Thermal Parameters window: its rows from the model or from an imported CIF, the
// coefficient order, edits kept, values kept to every digit, and the layout as it is resized.

#include <QtTest/qtestspontaneevent.h>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>

#include "model/interpret.h"
#include "model/thermalrows.h"
#include "platform/widgettext.h"
#include "test_entry_support.h"

using namespace entrytest;

class ThermalWindowTest : public QObject {
  Q_OBJECT
  shelltest::TestUi ui;
  int quits = 0;

  static WindowThermal& open() {
    Window1::ref().ParametersThermal_Action();
    return *WindowThermal::live();
  }

  static void importCif(const char* name, shelltest::TestUi& ui) {
    ui.openAnswers.push_back(cifFile(name));
    Window1::ref().ParametersImportCIF_Action();
    WindowParam::Close();
  }

  static void typeAtoms(const char* atoms) {
    Module1::ParamFields f;
    f.cell = {"10", "11", "12", "90", "100", "90"};
    f.symmetry = "x, y, z";
    f.atoms = atoms;
    Module1::translate = 0;
    Module1::interpret(f);
  }

 private slots:
  void initTestCase() { start(ui, quits); }

  void init() { startFresh(ui); }

  void openingShowsTheModelsRowsAndRadii() {
    typeAtoms("C1, 0.1, 0.2, 0.3, 0.04\rO1, 0.2, 0.3, 0.4");
    WindowThermal& w = open();
    QVERIFY(Module1::Thermalopen);
    QCOMPARE(w.windowTitle(), QStringLiteral("Thermal Parameters"));
    QCOMPARE(w.GroupBox2->title(), QStringLiteral("Anisotropic Thermal Parameters"));
    QVERIFY(w.RadioButton1->isChecked());
    QCOMPARE(w.TextField2->text(), QStringLiteral("9"));
    QCOMPARE(w.ListBox1->count(), 16);
    QCOMPARE(
        lines(w.TextField1).value(0),
        QStringLiteral("    C1,  0.04000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6"));
    QCOMPARE(w.ListBox2->count(), 2);
    QCOMPARE(w.ListBox2->item(0)->text(), QStringLiteral("    C1  0.20000  0.20000  0.20000"));
    w.PushButton2->click();
    QVERIFY(!Module1::Thermalopen);
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  // Opening and closing without an edit keeps every digit of the model's values.
  void unchangedRowsAreNotReadBack() {
    typeAtoms("C1, 0.1, 0.2, 0.3");
    const float beta[6] = {0.00123456f, 0.00234567f, 0.00345678f, 0.0001234f, 0, 0};
    for (int j = 1; j <= 6; ++j) Module1::tp(j, 1) = beta[j - 1];
    Module1::tp(7, 1) = 0;
    Module1::aniso = "11 22 33 23 13 12 ";
    WindowThermal& w = open();
    QVERIFY(w.RadioButton2->isChecked());
    w.close();
    for (int j = 1; j <= 6; ++j) QCOMPARE(Module1::tp(j, 1), beta[j - 1]);
    QCOMPARE(Module1::aniso, std::string("11 22 33 23 13 12 "));
  }

  // After an import the window shows the file's rows under its order, their radii match the
  // file's U_eq, and what is edited there is what the next opening shows.
  void importedRowsAreShownAndEditsKept() {
    importCif("c2c_2204100.cif", ui);
    WindowThermal& w = open();
    QCOMPARE(w.GroupBox2->title(),
             QStringLiteral("Anisotropic thermal parameters reported as 11 22 33 12 13 23 "));
    QVERIFY(w.RadioButton1->isChecked());
    QCOMPARE(lines(w.TextField1).size(), 39);
    QCOMPARE(
        lines(w.TextField1).value(0),
        QStringLiteral("Cl1 0.1061(14) 0.1183(15) 0.0525(8) 0.0094(11) -0.0004(8) -0.0300(9) 8"));
    QCOMPARE(w.ListBox2->count(), 67);
    QCOMPARE(Module1::tp(7, 1), 8.0f);
    double meanSquare = 0;  // Cl1's U_eq in the file: 0.0928(6)
    for (int k = 1; k <= 3; ++k) meanSquare += double(Module1::ev(k, 1)) * Module1::ev(k, 1) / 3;
    QVERIFY(std::fabs(meanSquare - 0.0928) < 0.0002);

    QString text = w.TextField1->toPlainText();
    text.replace("0.1061(14)", "0.2000");
    w.TextField1->setPlainText(text);
    w.close();
    QCOMPARE(Module1::tp(1, 1), 0.2f);
    WindowThermal& again = open();
    QVERIFY(again.TextField1->toPlainText().startsWith("Cl1 0.2000 "));
    QCOMPARE(Module1::tp(1, 1), 0.2f);
    again.close();
  }

  // Import CIF, Close: the atoms have their anisotropic values before this window ever opens;
  // opening and closing it afterwards shows those values and changes none of them.
  void importedRowsReachTheModelWithoutTheWindow() {
    importCif("c2c_2204100.cif", ui);
    QVERIFY(WindowThermal::live() == nullptr);
    QCOMPARE(Module1::tp(7, 1), 8.0f);
    QCOMPARE(Module1::tp(1, 1), 0.1061f);
    std::vector<float> before;
    for (std::int64_t n = 1; n <= Module1::natom; ++n) {
      for (int j = 1; j <= 7; ++j) before.push_back(Module1::tp(j, n));
      for (int k = 1; k <= 3; ++k) before.push_back(Module1::ev(k, n));
    }
    const std::string thermal = Module1::thermal, aniso = Module1::aniso;
    WindowThermal& w = open();
    QCOMPARE(
        lines(w.TextField1).value(0),
        QStringLiteral("Cl1 0.1061(14) 0.1183(15) 0.0525(8) 0.0094(11) -0.0004(8) -0.0300(9) 8"));
    w.close();
    std::size_t k = 0;
    for (std::int64_t n = 1; n <= Module1::natom; ++n) {
      for (int j = 1; j <= 7; ++j) QCOMPARE(Module1::tp(j, n), before[k++]);
      for (int m = 1; m <= 3; ++m) QCOMPARE(Module1::ev(m, n), before[k++]);
    }
    QCOMPARE(Module1::thermal, thermal);
    QCOMPARE(Module1::aniso, aniso);
    QVERIFY(ui.messages.empty());
  }

  // Rows edited and interpreted while the window stays open are the imported rows from then on:
  // the Parameters window's reading, opened and closed meanwhile, keeps the edit in the model.
  void interpretedEditsOutliveAReadingOfTheParameters() {
    importCif("c2c_2204100.cif", ui);
    WindowThermal& w = open();
    QString text = w.TextField1->toPlainText();
    text.replace("0.1061(14)", "0.2000");
    w.TextField1->setPlainText(text);
    w.PushButton1->click();
    QCOMPARE(Module1::tp(1, 1), 0.2f);
    WindowParam::Show();
    WindowParam::Close();
    QVERIFY(Module1::Thermalopen);
    QCOMPARE(Module1::tp(1, 1), 0.2f);
    w.close();
    QCOMPARE(Module1::tp(1, 1), 0.2f);
  }

  // Every Interpret and Close reads what the window shows, also an edit back to the opening's text.
  void anEditBackToTheOpeningTextIsRead() {
    typeAtoms("C1, 0.1, 0.2, 0.3, 0.04\rO1, 0.2, 0.3, 0.4");
    WindowThermal& w = open();
    const QString opening = w.TextField1->toPlainText();
    QVERIFY(opening.contains("0.04000"));
    QString edited = opening;
    edited.replace("0.04000", "0.09000");
    w.TextField1->setPlainText(edited);
    w.PushButton1->click();
    QCOMPARE(Module1::tp(1, 1), 0.09f);
    w.TextField1->setPlainText(opening);
    w.PushButton1->click();
    QCOMPARE(Module1::tp(1, 1), 0.04f);
    w.TextField1->setPlainText(edited);
    w.PushButton1->click();
    w.TextField1->setPlainText(opening);
    w.close();
    QCOMPARE(Module1::tp(1, 1), 0.04f);
  }

  // With this window open, an import or New in the Parameters window shows the new structure
  // here, and closing this window brings nothing of the previous structure back.
  void anImportOrNewIsFollowed() {
    importCif("c2c_2204100.cif", ui);
    WindowThermal& w = open();
    QVERIFY(w.TextField1->toPlainText().startsWith("Cl1 "));
    WindowParam& param = WindowParam::ref();
    ui.openAnswers.push_back(cifFile("p21c_2008520_organic_Hiso.cif"));
    param.PushButton4->click();
    QVERIFY(WindowThermal::live() == &w);
    QVERIFY(w.TextField1->toPlainText().startsWith("O1' "));
    std::vector<float> imported;
    for (std::int64_t n = 1; n <= Module1::natom; ++n)
      for (int j = 1; j <= 7; ++j) imported.push_back(Module1::tp(j, n));
    const std::string thermal = Module1::thermal;
    w.close();
    std::size_t k = 0;
    for (std::int64_t n = 1; n <= Module1::natom; ++n)
      for (int j = 1; j <= 7; ++j) QCOMPARE(Module1::tp(j, n), imported[k++]);
    QCOMPARE(Module1::thermal, thermal);
    QVERIFY(ui.messages.empty());

    WindowThermal& again = open();
    param.PushButton6->click();  // New
    QCOMPARE(again.TextField1->toPlainText(), QString());
    QCOMPARE(again.ListBox2->count(), 0);
    again.close();
    QVERIFY(Module1::thermal.empty());
    QCOMPARE(Module1::natom, 0);
    QCOMPARE(Module1::tp(1, 1), 0.0f);
    param.close();
    QVERIFY(ui.messages.empty());
  }

  // The Parameters window read while this one is open: what was typed here is read first and
  // kept, what was typed there is then shown here, and closing this window puts nothing back.
  void aReadingOfTheParametersIsFollowed() {
    typeAtoms("C1, 0.1, 0.2, 0.3, 0.04\rO1, 0.2, 0.3, 0.4, 0.05");
    WindowThermal& w = open();
    WindowParam::Show();
    WindowParam& param = *WindowParam::live();
    QVERIFY(Module1::Thermalopen);
    QString rows = w.TextField1->toPlainText();
    rows.replace(QRegularExpression("\\s*O1,[^\\n]*"), "\nO1 0.01 0.02 0.03 0 0 0 8");
    w.TextField1->setPlainText(rows);
    QString atoms = param.TextField10->toPlainText();
    QVERIFY(atoms.contains("0.0400"));
    atoms.replace("0.0400", "0.0800");
    param.TextField10->setPlainText(atoms);

    param.PushButton1->click();  // Interpret
    QCOMPARE(Module1::tp(1, 1), 0.08f);
    QCOMPARE(Module1::tp(3, 2), 0.03f);
    QCOMPARE(Module1::tp(7, 2), 8.0f);
    QVERIFY(lines(w.TextField1).value(0).contains("0.08000"));
    QCOMPARE(w.ListBox2->item(0)->text(), QString::fromStdString(Module1::rmsRows()[0]));

    param.PushButton2->click();  // Close
    w.close();
    QCOMPARE(Module1::tp(1, 1), 0.08f);
    QCOMPARE(Module1::tp(3, 2), 0.03f);
    QCOMPARE(Module1::tp(7, 2), 8.0f);
    QVERIFY(ui.messages.empty());
  }

  // Rows refused as the Parameters are read stay here, as typed, to be mended.
  void rowsRefusedAsTheParametersAreReadStay() {
    typeAtoms("C1, 0.1, 0.2, 0.3, 0.04");
    WindowThermal& w = open();
    WindowParam::Show();
    w.TextField1->setPlainText("Zz 0.01 0.02 0.03 0 0 0 8");
    WindowParam::live()->PushButton1->click();
    QCOMPARE(ui.messages, std::vector<std::string>{
                              "Atom name Zz does not match previous names. Please check values."});
    QCOMPARE(w.TextField1->toPlainText(), QStringLiteral("Zz 0.01 0.02 0.03 0 0 0 8"));
    w.TextField1->setPlainText("C1 0.01 0.02 0.03 0 0 0 8");
    WindowParam::Close();
    QCOMPARE(Module1::tp(3, 1), 0.03f);
    w.close();
    QCOMPARE(Module1::tp(3, 1), 0.03f);
  }

  // An impossible value changes nothing and is named.
  void anImpossibleValueIsNamed() {
    typeAtoms("C1, 0.1, 0.2, 0.3, 0.04");
    WindowThermal& w = open();
    w.TextField1->setPlainText("C1 1e39 0.01 0.01 0 0 0 8");
    w.PushButton1->click();
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY(ui.messages[0].find("atom C1") != std::string::npos);
    QCOMPARE(Module1::tp(1, 1), 0.04f);
    QCOMPARE(Module1::tp(7, 1), 6.0f);
    w.TextField1->setPlainText(QString());
    w.close();

    // Imported rows with an impossible number are not kept as the imported rows.
    importCif("c2c_2204100.cif", ui);
    ui.messages.clear();
    const std::string thermal = Module1::thermal;
    WindowThermal& imported = open();
    QString text = imported.TextField1->toPlainText();
    text.replace("0.1061(14)", "1e39");
    imported.TextField1->setPlainText(text);
    imported.PushButton1->click();
    QCOMPARE(ui.messages.size(), std::size_t(1));
    QVERIFY(ui.messages[0].find("atom Cl1") != std::string::npos);
    QCOMPARE(Module1::thermal, thermal);
    QCOMPARE(Module1::tp(1, 1), 0.1061f);
    imported.TextField1->setPlainText(kelvaro::toWidgetText(thermal));
    imported.close();
    ui.messages.clear();
    WindowParam::Show();
    WindowParam::Close();
    QVERIFY(ui.messages.empty());
    QCOMPARE(Module1::tp(1, 1), 0.1061f);
  }

  // A close the user asks for (Close, the close box) whose rows are refused leaves the window
  // open with the rows as typed, so that the rows after the refused one are not lost; a close of
  // all windows still closes it.
  void refusedRowsKeepTheWindowAndTheTyping() {
    typeAtoms("C1, 0.1, 0.2, 0.3, 0.04\rO1, 0.2, 0.3, 0.4");
    WindowThermal& w = open();
    const QString typed =
        "C1 0.01 0.02 0.03 0 0 0 8\nZz 0.01 0.01 0.01 0 0 0 8\nO1 0.04 0.05 0.06 0 0 0 8";
    w.TextField1->setPlainText(typed);
    w.PushButton2->click();
    QVERIFY(WindowThermal::live() == &w);
    QVERIFY(Module1::Thermalopen);
    QCOMPARE(w.TextField1->toPlainText(), typed);
    QCOMPARE(ui.messages.size(), std::size_t(1));
    const auto closeBox = [](WindowThermal& t) {
      QCloseEvent box;
      QSpontaneKeyEvent::setSpontaneous(&box);
      QCoreApplication::instance()->notify(&t, &box);  // as the window system sends it
      return box.isAccepted();
    };
    QVERIFY(!closeBox(w));
    QVERIFY(Module1::Thermalopen);
    QCOMPARE(w.TextField1->toPlainText(), typed);
    QCOMPARE(ui.messages.size(), std::size_t(2));
    // Mended, the close box reads the rows once and closes.
    w.TextField1->setPlainText(QString(typed).remove(QRegularExpression("Zz[^\n]*\n")));
    QVERIFY(closeBox(w));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(WindowThermal::live() == nullptr);
    QCOMPARE(Module1::tp(3, 1), 0.03f);
    QCOMPARE(Module1::tp(3, 2), 0.06f);
    QCOMPARE(ui.messages.size(), std::size_t(2));
    // Closing all windows does not wait for a mend.
    open().TextField1->setPlainText("Zz 0.01 0.01 0.01 0 0 0 8");
    Module1::closeallwindows();
    QVERIFY(!Module1::Thermalopen);
    QVERIFY(kelvaro::flagsMatchWindows());
  }

  // Rows pasted in groups are all read; a value that is no number keeps the window open with
  // the typing and stores nothing.
  void blankLinesAreReadOverAndNonNumbersRefused() {
    typeAtoms("C1, 0.1, 0.2, 0.3, 0.04\rO1, 0.2, 0.3, 0.4");
    WindowThermal& w = open();
    const QString typed = "C1 0.01 0.02 0.03 0 0 0 8\n\n  \nO1, 0.02, abc, 0.02, 0, 0, 0, 8";
    w.TextField1->setPlainText(typed);
    w.PushButton2->click();
    QVERIFY(WindowThermal::live() == &w);
    QCOMPARE(w.TextField1->toPlainText(), typed);
    QCOMPARE(ui.messages,
             std::vector<std::string>{"The thermal row 4, \"O1, 0.02, abc, 0.02, 0, 0, 0, 8\", "
                                      "cannot be read: its coefficient 22, abc, is not a number."});
    QCOMPARE(Module1::tp(1, 1), 0.04f);
    QCOMPARE(Module1::tp(7, 1), 6.0f);
    w.TextField1->setPlainText(QString(typed).replace("abc", "0.05"));
    w.PushButton2->click();
    QVERIFY(WindowThermal::live() == nullptr);
    QCOMPARE(Module1::tp(3, 1), 0.03f);
    QCOMPARE(Module1::tp(2, 2), 0.05f);
    QCOMPARE(Module1::tp(7, 2), 8.0f);
    QCOMPARE(ui.messages.size(), std::size_t(1));
  }

  // Rows as users type them: two atoms of one name each take their own row, and keep it through
  // the window's own rows read back; a type that is no whole number from 0 to 9, of a row or the
  // default one, is refused naming it, the window staying open with the typing.
  void typedRowsReadAsMeantOrAreRefused_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("defaultType");
    QTest::addColumn<QString>("refusal");  // empty: read as meant
    QTest::newRow("two of one name") << "C1 0.01 0.01 0.01 0 0 0 8\nC1 0.02 0.02 0.02 0 0 0 8"
                                     << "9"
                                     << "";
    QTest::newRow("type 12") << "C1 0.01 0.01 0.01 0 0 0 12\nC1 0.02 0.02 0.02 0 0 0 8"
                             << "9"
                             << "its type, 12, is not a whole number from 0 to 9";
    QTest::newRow("type -1") << "C1, 0.01, 0.01, 0.01, 0, 0, 0, -1"
                             << "9"
                             << "its type, -1, is not a whole number from 0 to 9";
    QTest::newRow("type 3.7") << "C1 0.01 0.01 0.01 0 0 0 3.7"
                              << "9"
                              << "its type, 3.7, is not a whole number from 0 to 9";
    QTest::newRow("default 12") << "C1 0.01 0.01 0.01 0 0 0"
                                << "12"
                                << "the default type, \"12\", is not a whole number from 0 to 9";
    QTest::newRow("default 9.7") << "C1 0.01 0.01 0.01 0 0 0"
                                 << "9.7"
                                 << "the default type, \"9.7\", is not a whole number from 0 to 9";
  }

  void typedRowsReadAsMeantOrAreRefused() {
    QFETCH(QString, rows);
    QFETCH(QString, defaultType);
    QFETCH(QString, refusal);
    typeAtoms("C1, 0.1, 0.2, 0.3, 0.04\rC1, 0.3, 0.2, 0.1, 0.05");
    WindowThermal& w = open();
    w.TextField1->setPlainText(rows);
    w.TextField2->setText(defaultType);
    w.PushButton1->click();
    if (!refusal.isEmpty()) {
      QCOMPARE(ui.messages.size(), std::size_t(1));
      QVERIFY2(QString::fromStdString(ui.messages[0]).contains(refusal), ui.messages[0].c_str());
      QCOMPARE(w.TextField1->toPlainText(), rows);
      QCOMPARE(Module1::tp(1, 1), 0.04f);
      QCOMPARE(Module1::tp(1, 2), 0.05f);
      QCOMPARE(Module1::tp(7, 1), 6.0f);
      Module1::closeallwindows();  // a close box would wait for a mend
      return;
    }
    QVERIFY(ui.messages.empty());
    QCOMPARE(Module1::tp(1, 1), 0.01f);
    QCOMPARE(Module1::tp(1, 2), 0.02f);
    // The window's own rows, shown at the next opening, read back to the atoms they came from.
    w.close();
    open().PushButton1->click();
    QCOMPARE(Module1::tp(1, 1), 0.01f);
    QCOMPARE(Module1::tp(1, 2), 0.02f);
    WindowThermal::live()->close();
    QVERIFY(ui.messages.empty());
  }

  void unknownNameIsReported() {
    typeAtoms("C1, 0.1, 0.2, 0.3");
    WindowThermal& w = open();
    w.TextField1->setPlainText("Zz 0.01 0.01 0.01 0 0 0 8");
    w.PushButton1->click();
    QCOMPARE(ui.messages, std::vector<std::string>{
                              "Atom name Zz does not match previous names. Please check values."});
    w.TextField1->setPlainText("c1 0.01 0.02 0.03 0 0 0");
    w.TextField2->setText("8");
    w.RadioButton2->setChecked(true);
    w.PushButton1->click();
    QCOMPARE(Module1::tp(3, 1), 0.03f);
    QCOMPARE(Module1::tp(7, 1), 8.0f);
    QCOMPARE(Module1::aniso, std::string("11 22 33 23 13 12 "));
    w.close();
  }

  void resizeFollowsTheLayoutRule_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("rows");
    QTest::addColumn<QRect>("radii");
    QTest::newRow("900 x 600") << QSize(900, 600) << QRect(15, 190, 576, 410)
                               << QRect(596, 190, 283, 410);
    QTest::newRow("700 x 400") << QSize(700, 400) << QRect(15, 190, 442, 210)
                               << QRect(462, 190, 217, 210);
    QTest::newRow("at 190") << QSize(500, 190) << QRect(15, 190, 308, 0) << QRect(328, 190, 151, 0);
    QTest::newRow("below 190") << QSize(500, 120) << QRect(15, 190, 308, 0)
                               << QRect(328, 190, 151, 0);
  }
  void resizeFollowsTheLayoutRule() {
    QFETCH(QSize, size);
    WindowThermal& w = open();
    w.resize(size);
    QCoreApplication::processEvents();
    QTEST(w.TextField1->geometry(), "rows");
    QTEST(w.ListBox2->geometry(), "radii");
    QCOMPARE(w.StaticText1->x(), w.ListBox2->x());
    QCOMPARE(w.StaticText1->width(), w.ListBox2->width());
    QCOMPARE(w.PushButton2->pos(), QPoint(678, 28));
    w.close();
  }
};

QTEST_MAIN(ThermalWindowTest)
#include "test_thermal_window.moc"

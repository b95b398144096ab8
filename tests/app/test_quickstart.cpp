// Quick Start: every atom chosen, the view onto their best plane, one default bond instruction,
// the report, the plot window alone; a cancelled or dismissed question changes nothing; a
// structure with too few atoms still ends in an (empty) plot.

#include <QAction>
#include <QListWidget>
#include <QTest>
#include <cmath>
#include <deque>

#include "app/commands.h"
#include "app/menu.h"
#include "app/quickstart.h"
#include "model/cell.h"
#include "platform/questiondialog.h"
#include "windows/orientation/WindowOrient.h"
#include "windows/orientation/orientationwindows.h"
#include "windows/test_plot_support.h"

using namespace plottest;

namespace {

// The question answered from a script: 1 or 3 as pressed, or the real question shown and
// dismissed by Escape ("escape") or by its close box ("close").
class QuickUi : public shelltest::TestUi {
 public:
  std::deque<std::string> script;
  std::vector<std::vector<std::string>> questions;
  int dismissed = 0;  // real questions shown and then dismissed

  int choice(const std::string& message, const std::string& explanation, const std::string& b1,
             const std::string& b2, const std::string& b3) override {
    questions.push_back({message, explanation, b1, b2, b3});
    const std::string a = script.empty() ? "1" : script.front();
    if (!script.empty()) script.pop_front();
    if (a != "escape" && a != "close") return std::stoi(a);
    kelvaro::QuestionDialog q(message, explanation, b1, b2, b3);
    q.box().show();
    if (!QTest::qWaitForWindowExposed(&q.box())) return -1;
    if (a == "escape") QTest::keyClick(&q.box(), Qt::Key_Escape);
    if (a == "close") q.box().close();
    if (!q.box().isVisible()) ++dismissed;
    return q.answer();
  }
};

double metricDot(const float* u, const float* v) {
  double s = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) s += double(u[i - 1]) * Module1::aa(i, j) * double(v[j - 1]);
  return s;
}

std::array<float, 3> refvColumn(int k) {
  return {Module1::refv(1, k), Module1::refv(2, k), Module1::refv(3, k)};
}

// Sum of the squared depths of the selected atoms from the drawing origin along reference
// vector k, in square ångströms.
double spreadAlong(int k) {
  const auto r = refvColumn(k);
  double s = 0;
  for (Module1::Int l = 1; l <= Module1::latom; ++l) {
    const float d[3] = {Module1::atoms(1, l) - Module1::orgn(1),
                        Module1::atoms(2, l) - Module1::orgn(2),
                        Module1::atoms(3, l) - Module1::orgn(3)};
    const double depth = metricDot(d, r.data());
    s += depth * depth;
  }
  return s;
}

// Everything of the model that Quick Start writes.
struct Snapshot {
  Module1::Int latom, nc;
  Module1::Arr1<Module1::Int, 1000> atomsid;
  Module1::Arr2<float, 25, 9> c;
  Module1::Arr2<float, 3, 3> refv;
  Module1::Arr1<float, 3> orgn;
  Module1::Arr1<Module1::Int, 4> ar;
  float ar5;
  std::string quest;
  static Snapshot take() {
    namespace M = Module1;
    return {M::latom, M::nc, M::atomsid, M::c, M::refv, M::orgn, M::ar, M::ar5, M::quest};
  }
  bool operator==(const Snapshot&) const = default;
};

}  // namespace

class QuickStartTest : public QObject {
  Q_OBJECT
  QuickUi ui;
  int quits = 0;
  ScriptedDialogs dialogs;
  kelvaro::QtOutput output{&dialogs};

  static std::vector<std::string> report() { return shelltest::rows(Window1::ref().ListBox1); }

  void load(const char* file) {
    Module1::closeallwindows();
    Module1::open(dataFile(file));
    ui.messages.clear();
    ui.questions.clear();
    ui.script.clear();
  }

 private slots:
  void initTestCase() {
    start(ui, quits, output);
    kelvaro::installOrientationWindows();
    kelvaro::installCommand(kelvaro::Command::QuickStart, &kelvaro::quickStart);
  }

  void cleanup() { QVERIFY(kelvaro::flagsMatchWindows()); }

  void choosesEveryAtomLooksOntoTheirPlaneAndPlots() {
    load("plot_structure.zrv");
    // Windows open before, the Orient window among them with another origin atom.
    Window1::ref().PushButtonOrient->click();
    Module1::latom = 0;  // nothing chosen yet
    WindowOrient::live()->TextField2->setText("2");
    kelvaro::showWindow(kelvaro::Slot::Key);
    kelvaro::showWindow(kelvaro::Slot::Choose);
    ui.script = {"3"};
    Window1::ref().PushButtonQuick->click();

    QCOMPARE(ui.questions.size(), std::size_t(1));
    QCOMPARE(ui.questions[0],
             (std::vector<std::string>{"Reset all Choose, Orient, and Bond commands?",
                                       "Quickstart selects default settings for these commands.",
                                       "Cancel", "", "OK"}));
    // Every atom of the parameter list, once, under translation 555 and element 1.
    QCOMPARE(Module1::latom, Module1::Int(5));
    for (Module1::Int n = 1; n <= 5; ++n) QCOMPARE(Module1::atomsid(n), n * 100000 + 55501);
    QCOMPARE(Module1::ar(1), Module1::Int(155501));
    QCOMPARE(Module1::ar(2), Module1::Int(555501));
    QCOMPARE(Module1::ar(3), Module1::Int(1));
    QCOMPARE(Module1::ar(4), Module1::Int(5));
    QCOMPARE(Module1::ar5, 2.0f);
    // One bond instruction.
    QCOMPARE(Module1::nc, Module1::Int(1));
    const float bond[9] = {1, 5, 1, 5, 1.7f, 0.9f, 0.04f, 5, 1};
    for (int j = 1; j <= 9; ++j) QCOMPARE(Module1::c(1, j), bond[j - 1]);
    QCOMPARE(Module1::quest, std::string("graph"));
    // The centroid at the centre, the least spread out of the screen, the most horizontal.
    for (int i = 1; i <= 3; ++i) {
      double sum = 0;
      for (Module1::Int l = 1; l <= 5; ++l) sum += Module1::atoms(i, l);
      QVERIFY(std::fabs(Module1::orgn(i) - sum / 5) < 1e-6);
    }
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k) {
        const auto u = refvColumn(j), v = refvColumn(k);
        QVERIFY(std::fabs(metricDot(u.data(), v.data()) - (j == k ? 1 : 0)) < 1e-5);
      }
    QVERIFY(spreadAlong(3) < spreadAlong(2));
    QVERIFY(spreadAlong(2) < spreadAlong(1));
    // The report and the windows.
    const std::string A = Module1::angstrom;
    QCOMPARE(
        report(),
        (std::vector<std::string>{
            "Selected atoms:", "  155501,   255501,   355501,   455501,   555501",
            "Bond instructions:", "1) From atoms 1 to 5 thru 1 to 5 within .9 thru 1.7" + A + ",",
            "   connected with .04" + A + " radius bond of 5 lines of color 1."}));
    QCOMPARE(shelltest::liveSlots(), std::vector<std::string>{"Graph"});
    QVERIFY(ui.messages.empty());
    settle();
  }

  // Atoms chosen before stay; an atom already chosen at its own position is not added again.
  void keepsWhatWasChosen() {
    load("plot_structure.zrv");
    std::vector<Module1::Int> before;
    for (Module1::Int l = 1; l <= Module1::latom; ++l) before.push_back(Module1::atomsid(l));
    ui.script = {"3"};
    kelvaro::quickStart();
    std::vector<Module1::Int> after;
    for (Module1::Int l = 1; l <= Module1::latom; ++l) after.push_back(Module1::atomsid(l));
    QCOMPARE(after, before);
    QCOMPARE(Module1::nc, Module1::Int(1));
  }

  void declinedCloseTheWindowsAndChangeNothingElse_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("Cancel") << "1";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close box") << "close";
  }
  void declinedCloseTheWindowsAndChangeNothingElse() {
    QFETCH(QString, answer);
    load("plot_structure.zrv");
    Window1::ref().PushButtonGraph->click();
    kelvaro::showWindow(kelvaro::Slot::Key);
    kelvaro::showWindow(kelvaro::Slot::Choose);
    const std::vector<std::string> rowsBefore = report();
    const Snapshot before = Snapshot::take();
    ui.script = {answer.toStdString()};
    ui.dismissed = 0;
    Window1::ref().PushButtonQuick->click();
    QCOMPARE(ui.questions.size(), std::size_t(1));
    QCOMPARE(ui.dismissed, answer == "1" ? 0 : 1);
    QVERIFY(shelltest::liveSlots().empty());
    QVERIFY(Snapshot::take() == before);
    QCOMPARE(report(), rowsBefore);
  }

  // Too few atoms (none at all after New, or two): the plane's message, and an empty plot.
  void tooFewAtomsStillPlot_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("atoms");
    QTest::newRow("no atoms") << "shell_no_atoms.zrv" << 0;
    QTest::newRow("two atoms") << "shell_two_atoms.zrv" << 2;
  }
  void tooFewAtomsStillPlot() {
    QFETCH(QString, file);
    QFETCH(int, atoms);
    load(file.toLatin1().constData());
    const auto frame = Module1::refv;
    ui.script = {"3"};
    kelvaro::quickStart();
    QCOMPARE(ui.messages, std::vector<std::string>{
                              " At least 3 atoms are needed to define a plane. Use CHOOSE first."});
    QCOMPARE(Module1::latom, Module1::Int(atoms));
    QVERIFY(Module1::refv == frame);
    QCOMPARE(Module1::c(1, 2), float(atoms));
    QCOMPARE(shelltest::liveSlots(), std::vector<std::string>{"Graph"});
    settle();
    QVERIFY(WindowGraph::live() != nullptr);
  }

  // The Draw menu item and the Orient, Dihedral Angle items reach their commands.
  void menuItems() {
    load("orient_cubic.zrv");
    Window1& main = Window1::ref();
    main.Event_MenuBarSelected();
    ui.script = {"1"};
    main.menu()->item("DrawQuickStart")->trigger();
    QCOMPARE(ui.questions.size(), std::size_t(1));
    main.menu()->item("SelectOrient")->trigger();
    QVERIFY(Module1::orientopen);
    main.menu()->item("CalculateDihedral")->trigger();
    QCOMPARE(shelltest::liveSlots(), std::vector<std::string>{"Dihedral"});
  }
};

QTEST_MAIN(QuickStartTest)
#include "test_quickstart.moc"

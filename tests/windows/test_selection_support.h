#pragma once
// What the selection dialog tests share: the shell with the real plot windows and the real
// Choose, one-run, origin-and-target-run and unit-cell dialogs, a small structure, and the plot
// and key windows watched for repaints.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "model/selection.h"
#include "test_plot_support.h"
#include "windows/selection/WindowCell.h"
#include "windows/selection/WindowChoose.h"
#include "windows/selection/WindowORG.h"
#include "windows/selection/WindowORGTAR.h"

namespace selectiontest {

using kelvaro::Slot;

/// The shell with the real windows of the plot and of the selection.
inline void start(shelltest::TestUi& ui, int& quits, kelvaro::QtOutput& output) {
  plottest::start(ui, quits, output);
  kelvaro::installWindow<WindowChoose>();
  kelvaro::installWindow<WindowORG>();
  kelvaro::installWindow<WindowORGTAR>();
  kelvaro::installWindow<WindowCell>();
}

/// Eleven atoms in a 10 Å cubic P1 cell: C1 at the origin, C2 1.5 Å along a, C3 1.5 Å along b,
/// N4 to N11 in a row along c through the middle of the cell; nothing selected.
inline void loadCubic() {
  Module1::closeallwindows();
  Module1::open(plottest::dataFile("selection_cubic_p1.zrv"));
}

inline std::vector<std::string> reportRows() { return shelltest::rows(Window1::ref().ListBox1); }

inline std::vector<std::int64_t> selectedCodes() {
  std::vector<std::int64_t> codes;
  for (std::int64_t i = 1; i <= Module1::latom; ++i) codes.push_back(Module1::atomsid(i));
  return codes;
}

/// The plot and key windows open beside whatever dialog is open, watched for repaints.
class OpenViews {
 public:
  OpenViews() {
    WindowGraph::Show();
    WindowKey::Show();
    plottest::settle();
    paints.watch(WindowGraph::live()->Canvas1);
    paints.watch(WindowKey::live()->Canvas1);
  }
  /// Whether both canvases were repainted since the last look.
  bool redrawn() { return look() == 2; }
  /// Whether neither canvas was repainted since the last look.
  bool untouched() { return look() == 0; }

 private:
  plottest::PaintCounter paints;
  /// How many of the two canvases were repainted; starts counting afresh.
  int look() {
    plottest::settle();
    const int n = (paints.of(WindowGraph::live()->Canvas1) > 0 ? 1 : 0) +
                  (paints.of(WindowKey::live()->Canvas1) > 0 ? 1 : 0);
    paints.reset();
    return n;
  }
};

inline void type(QLineEdit* field, const QString& text) {
  field->selectAll();
  field->clear();
  QTest::keyClicks(field, text);
}

}  // namespace selectiontest

/*
 * Connects the core's interface to the shell. The text file type goes to QtUi for its dialogs, and
 * each hook forwards either to the main window singleton or to the window framework by slot. The
 * two option readers find the live plot or Orient window and read its numbered check boxes by
 * object name.
 */
#include "app/shellui.h"

#include <QCheckBox>
#include <QPushButton>

#include "app/filetypes.h"
#include "app/window1.h"
#include "windows/common/framework.h"
#include "windows/plot/plotwindows.h"

using kelvaro::Slot;

namespace {

// Whether the named check box of a window is there and checked.
bool checkedIn(const QWidget* window, const char* name) {
  const auto* box = window->findChild<QCheckBox*>(QString::fromLatin1(name));
  // A missing box counts as unchecked, so a renamed box reads as false without any error.
  return box != nullptr && box->isChecked();
}

}  // namespace

// The text type, "text" with its extensions, becomes the filter of the dialogs QtUi opens.
ShellUi::ShellUi() : QtUi(FileTypes::text().dialogType()) {}

// Window1::ref() creates the main window on first use, so these hooks work before it has been
// shown.
kelvaro::ReportList* ShellUi::reportList() { return &Window1::ref().report(); }

void ShellUi::showCommandButtons() { Window1::ref().showCommandButtons(); }

void ShellUi::pressInventory() { Window1::ref().PushButtonInventory->click(); }

void ShellUi::closeAllWindows() { kelvaro::closeAllWindows(); }

void ShellUi::refreshGraph() { kelvaro::refreshView(Slot::Graph); }

void ShellUi::refreshKey() { kelvaro::refreshView(Slot::Key); }

void ShellUi::refreshOrient() { kelvaro::refreshView(Slot::Orient); }

kelvaro::PlotOptions ShellUi::plotOptions() {
  // The plot window's four option boxes: Name, Perspective, Stereo pair, Code.
  kelvaro::PlotOptions o;
  QWidget* graph = kelvaro::liveWindow(Slot::Graph);
  // With no live plot window, every option keeps the value a fresh PlotOptions holds.
  if (graph == nullptr) return o;
  o.name = checkedIn(graph, "CheckBox1");
  o.perspective = checkedIn(graph, "CheckBox2");
  o.stereo = checkedIn(graph, "CheckBox3");
  o.code = checkedIn(graph, "CheckBox4");
  return o;
}

kelvaro::OrientOptions ShellUi::orientOptions() {
  // The Orient window's two preview boxes: the cell vectors and the atom names.
  kelvaro::OrientOptions o;
  QWidget* orient = kelvaro::liveWindow(Slot::Orient);
  // With no live Orient window, both options keep the value a fresh OrientOptions holds.
  if (orient == nullptr) return o;
  o.cellVectors = checkedIn(orient, "CheckBox1");
  o.labels = checkedIn(orient, "CheckBox2");
  return o;
}

int ShellUi::plotWindowWidth() { return kelvaro::plotWindowWidth(); }

int ShellUi::plotWindowHeight() { return kelvaro::plotWindowHeight(); }

void ShellUi::setPlotWindowSize(int width, int height) {
  kelvaro::setPlotWindowSize(width, height);
}

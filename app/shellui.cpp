#include "app/shellui.h"

#include <QCheckBox>
#include <QPushButton>

#include "app/filetypes.h"
#include "app/framework.h"
#include "app/window1.h"
#include "windows/plot/plotwindows.h"

using kelvaro::Slot;

ShellUi::ShellUi() : QtUi(FileTypes::text().dialogType()) {}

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
  if (graph == nullptr) return o;
  auto checked = [graph](const char* name) {
    const auto* box = graph->findChild<QCheckBox*>(QString::fromLatin1(name));
    return box != nullptr && box->isChecked();
  };
  o.name = checked("CheckBox1");
  o.perspective = checked("CheckBox2");
  o.stereo = checked("CheckBox3");
  o.code = checked("CheckBox4");
  return o;
}

int ShellUi::plotWindowWidth() { return kelvaro::plotWindowWidth(); }

int ShellUi::plotWindowHeight() { return kelvaro::plotWindowHeight(); }

void ShellUi::setPlotWindowSize(int width, int height) { kelvaro::setPlotWindowSize(width, height); }

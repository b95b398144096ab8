#include "windows/plot/plotwindows.h"

#include <QListWidget>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/window1.h"
#include "platform/printing.h"
#include "render/export.h"
#include "windows/plot/WindowAdjust.h"
#include "windows/plot/WindowGraph.h"
#include "windows/plot/WindowKey.h"

namespace kelvaro {

void installPlotWindows() {
  static QtOutput output;
  installWindow<WindowGraph>();
  installWindow<WindowKey>();
  installWindow<WindowAdjust>();
  installCommand(Command::PrintText, &printReportList);
  setOutput(&output);
}

void printReportList() {
  const QListWidget* list = Window1::ref().ListBox1;
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
  printText(rows);
}

int plotWindowWidth() { return WindowGraph::ref().width(); }

int plotWindowHeight() { return WindowGraph::ref().height(); }

void setPlotWindowSize(int width, int height) { WindowGraph::ref().resize(width, height); }

}  // namespace kelvaro

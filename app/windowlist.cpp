// The one place where the windows of every part of the program and the command bodies join the
// shell: each folder of windows installs its classes through one function. A new window class
// adds one installWindow line to its folder's function; see windows/common/framework.h.

#include <QListWidget>

#include "app/commands.h"
#include "app/quickstart.h"
#include "app/window1.h"
#include "app/windowdownload.h"
#include "app/windowhelpadc.h"
#include "windows/bonds/bondwindows.h"
#include "windows/common/framework.h"
#include "windows/common/mainwindow.h"
#include "windows/entry/entrywindows.h"
#include "windows/orientation/orientationwindows.h"
#include "windows/plot/plotwindows.h"
#include "windows/selection/selectionwindows.h"

namespace kelvaro {

namespace {
CommandHandler commands[2] = {nullptr, nullptr};

std::vector<std::string> reportRows() {
  const QListWidget* list = Window1::ref().ListBox1;
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
  return rows;
}
}  // namespace

void installCommand(Command command, CommandHandler handler) {
  commands[static_cast<int>(command)] = handler;
}

bool runCommand(Command command) {
  CommandHandler h = commands[static_cast<int>(command)];
  if (h == nullptr) return false;
  h();
  return true;
}

void installKnownWindows() {
  installMainWindow({[]() -> QWidget* { return &Window1::ref(); },
                     []() -> ReportList* { return &Window1::ref().report(); }, &reportRows});
  installWindow<WindowHelpADC>();
  installWindow<WindowDownload>();
  installSelectionWindows();
  installBondWindows();
  installPlotWindows();
  installEntryWindows();
  installOrientationWindows();
  installCommand(Command::PrintText, &printReportList);
  installCommand(Command::QuickStart, &quickStart);
}

}  // namespace kelvaro

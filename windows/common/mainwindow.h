#pragma once
// What the windows need of the main window, without knowing its class: where it stands (the
// dialogs open beside it or level with it, and Parameters brings it back to the front on
// closing) and its report list. The shell hands these over once at start-up.

#include <string>
#include <vector>

class QWidget;

namespace kelvaro {

class ReportList;

struct MainWindowAccess {
  QWidget* (*window)() = nullptr;     // the main window, created hidden when there is none
  ReportList* (*report)() = nullptr;  // its report list as the core writes it
  std::vector<std::string> (*rows)() = nullptr;  // the rows the report list shows now
};

/// Hands the main window to the windows (the shell does it before any window opens).
void installMainWindow(MainWindowAccess access);

/// The main window, created hidden when there is none.
QWidget& mainWindow();
/// The main window's report list.
ReportList& mainReport();
/// The rows the main window's report list shows now, top to bottom.
std::vector<std::string> mainReportRows();

}  // namespace kelvaro

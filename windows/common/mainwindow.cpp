#include "windows/common/mainwindow.h"

#include <stdexcept>

namespace kelvaro {

namespace {
MainWindowAccess installed;

template <class F>
F checked(F f) {
  // A window that opens before the shell started has no main window to stand beside.
  if (f == nullptr) throw std::logic_error("kelvaro: the main window is not installed");
  return f;
}
}  // namespace

void installMainWindow(MainWindowAccess access) { installed = access; }

QWidget& mainWindow() { return *checked(installed.window)(); }

ReportList& mainReport() { return *checked(installed.report)(); }

std::vector<std::string> mainReportRows() { return checked(installed.rows)(); }

}  // namespace kelvaro

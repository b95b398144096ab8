// The one place where window classes and command bodies join the shell. A new window class adds
// its header and one installWindow line; see app/framework.h.

#include "app/commands.h"
#include "app/framework.h"
#include "app/quickstart.h"
#include "app/windowdownload.h"
#include "app/windowhelpadc.h"
#include "windows/bonds/WindowBond.h"
#include "windows/bonds/WindowBondEdit.h"
#include "windows/entry/entrywindows.h"
#include "windows/orientation/orientationwindows.h"
#include "windows/plot/plotwindows.h"
#include "windows/selection/WindowCell.h"
#include "windows/selection/WindowChoose.h"
#include "windows/selection/WindowKind.h"
#include "windows/selection/WindowORG.h"
#include "windows/selection/WindowORGTAR.h"

namespace kelvaro {

namespace {
CommandHandler commands[2] = {nullptr, nullptr};
}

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
  installWindow<WindowHelpADC>();
  installWindow<WindowDownload>();
  installWindow<WindowKind>();
  installWindow<WindowBond>();
  installWindow<WindowBondEdit>();
  installPlotWindows();
  installWindow<WindowChoose>();
  installWindow<WindowORG>();
  installWindow<WindowORGTAR>();
  installWindow<WindowCell>();
  installEntryWindows();
  installOrientationWindows();
  installCommand(Command::QuickStart, &quickStart);
}

}  // namespace kelvaro

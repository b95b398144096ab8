/*
 * Joins the plot windows to the program: installs the three window classes and the Qt output,
 * prints the report list, and reads or sets the plot window's size through WindowGraph::ref().
 */
#include "windows/plot/plotwindows.h"

#include "platform/printing.h"
#include "render/export.h"
#include "windows/common/mainwindow.h"
#include "windows/plot/WindowAdjust.h"
#include "windows/plot/WindowGraph.h"
#include "windows/plot/WindowKey.h"

namespace kelvaro {

void installPlotWindows() {
  // Static, so the pointer handed to setOutput stays valid after this function returns.
  static QtOutput output;
  installWindow<WindowGraph>();
  installWindow<WindowKey>();
  installWindow<WindowAdjust>();
  setOutput(&output);
}

void printReportList() { printText(mainReportRows()); }

int plotWindowWidth() { return WindowGraph::ref().width(); }

int plotWindowHeight() { return WindowGraph::ref().height(); }

void setPlotWindowSize(int width, int height) { WindowGraph::ref().resize(width, height); }

}  // namespace kelvaro

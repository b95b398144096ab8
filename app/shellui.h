#pragma once
// The program's implementation of the core's interface: the Qt message boxes, question and file
// dialogs, plus the shell hooks that reach the main window and the open views.

#include "platform/qtui.h"

class ShellUi : public kelvaro::QtUi {
 public:
  ShellUi();

  kelvaro::ReportList* reportList() override;
  void showCommandButtons() override;
  void pressInventory() override;
  void closeAllWindows() override;
  void refreshGraph() override;
  void refreshKey() override;
  void refreshOrient() override;
  kelvaro::PlotOptions plotOptions() override;
  kelvaro::OrientOptions orientOptions() override;
  int plotWindowWidth() override;
  int plotWindowHeight() override;
  void setPlotWindowSize(int width, int height) override;
};

#pragma once
// How the plot windows join the program: the window classes, the picture and printer output, the
// body of the Print Text command, and the plot window as the core reaches it through its
// interface.

namespace kelvaro {

/// Installs the plot, key and Adjust windows and the Qt output.
void installPlotWindows();

/// Print Text: the rows of the main window's report list printed as text pages.
void printReportList();

/// The plot window's width and height; reaching the window opens it when it is closed.
int plotWindowWidth();
int plotWindowHeight();
/// Sets the plot window's width, then its height.
void setPlotWindowSize(int width, int height);

}  // namespace kelvaro

#pragma once
// Routines of the application shell that the core and every window call: closing the open
// dialogs, showing the main window's command buttons, the three-button question, the redraw of the
// open views, and the texts of the intro window. They reach the windows through kelvaro::ui(), so
// the core stays free of the windowing toolkit.

#include <string>

namespace Module1 {

/// Closes every open dialog, each only while its open flag is set, in the fixed order (Choose,
/// Atom Styles, bond list, bond editor, one-run, origin-and-target-run, unit cell, Orient, plot,
/// Adjust, key, Dihedral Angle, designator help, Orient by Vectors, Thermal Parameters,
/// Parameters).
void closeallwindows();

/// Shows the main window's twelve command buttons and hides its hint, once the parameter list
/// holds at least one atom; with no atom it does nothing. It never hides a button.
void showbuttons();

/// The shared question: a message, an explanation and up to three buttons (the first always
/// shown, an empty second or third caption hides that button). Answers 1, 2 or 3 for the button
/// pressed; a dialog dismissed without a button counts as the first button.
int choice(const std::string& message, const std::string& explanation, const std::string& action,
           const std::string& alternate, const std::string& cancel);

/// Asks the plot, key and Orient canvases for a repaint, in that order, each only while its
/// window is open. Closed views are not created.
void redrawOpenViews();

/// The version text shown in the intro window and compared by the update check.
inline constexpr const char* versionText = "2.47 May 14, 2025";
/// The folder on the program's web site that holds the version file and the archive.
inline constexpr const char* websourceAddress = "https://kelvaro.example.org/download/";

/// The intro window's usage summary and credit, lines joined by Module1::CR.
std::string aboutSummary();
/// The intro window's last two lines: the credit line and the version line, joined by CR.
std::string aboutVersionLines(bool darkMode);

}  // namespace Module1

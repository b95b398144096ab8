#pragma once
// The small interfaces through which the core reaches the user and the windows. The program
// installs Qt implementations at start-up; tests install recording fakes. With nothing installed,
// every call is a quiet no-op, so the core also runs in a batch.

#include <optional>
#include <string>

namespace kelvaro {

/// A one-column report list (the main window's list box, the bond list window's list box).
class ReportList {
 public:
  virtual ~ReportList() = default;
  virtual void RemoveAllRows() = 0;
  virtual void AddRow(const std::string& text) = 0;
};

/// Options the plot reads from the plot window's check boxes at every drawing.
struct PlotOptions {
  bool name = false;         // label atoms with their names
  bool perspective = false;  // perspective from 30 Å
  bool stereo = false;       // two images side by side
  bool code = false;         // label atoms with their designator codes
};

/// Options the stick preview reads from the Orient window.
struct OrientOptions {
  bool cellVectors = true;  // draw a, b, c at the origin
  bool labels = true;       // label every atom with its name
};

/// What the core asks of the program around it.
class Ui {
 public:
  virtual ~Ui() = default;

  // Messages. A modal message box in the program; queued when raised while painting.
  virtual void message(const std::string& text) { (void)text; }
  /// The three-button question: answers 1, 2 or 3 for the button pressed (never 0).
  virtual int choice(const std::string& message, const std::string& explanation,
                     const std::string& button1, const std::string& button2,
                     const std::string& button3) {
    (void)message;
    (void)explanation;
    (void)button1;
    (void)button2;
    (void)button3;
    return 1;
  }

  /// The main window's report list (`Window1.ListBox1`), or none.
  virtual ReportList* reportList() { return nullptr; }

  // Shell hooks the structure-file reader and the commands call.
  /// Makes the twelve command buttons visible and hides the hint (only called with atoms).
  virtual void showCommandButtons() {}
  /// Presses the main window's Inventory button.
  virtual void pressInventory() {}
  /// Closes every open dialog in the fixed order.
  virtual void closeAllWindows() {}
  /// Asks the open canvases for a repaint (each only when its window is open).
  virtual void refreshGraph() {}
  virtual void refreshKey() {}
  virtual void refreshOrient() {}

  /// The save-file dialog for the structure file type; nullopt when cancelled.
  virtual std::optional<std::string> chooseSaveFile(const std::string& proposedName) {
    (void)proposedName;
    return std::nullopt;
  }

  /// The open-file dialog for the structure file type (zrv, txt, cif); nullopt when cancelled.
  virtual std::optional<std::string> chooseOpenFile() { return std::nullopt; }

  /// The file chosen in a dialog was read or written: the next file dialog opens in its folder.
  /// Nothing calls it for a choice that failed.
  virtual void fileUsed(const std::string& path) { (void)path; }

  // The plot window as picture export and the size choice reach it (in points). Reaching it
  // opens the window when it is closed, as reading its check boxes does.
  virtual int plotWindowWidth() { return 800; }
  virtual int plotWindowHeight() { return 600; }
  /// Sets the plot window's width, then its height.
  virtual void setPlotWindowSize(int width, int height) {
    (void)width;
    (void)height;
  }

  // Window options read while drawing.
  virtual PlotOptions plotOptions() { return {}; }
  virtual OrientOptions orientOptions() { return {}; }
};

/// The installed interface (a quiet default when none is installed).
Ui& ui();
/// Installs an interface (nullptr restores the quiet default). The caller keeps ownership.
void setUi(Ui* u);

}  // namespace kelvaro

/*
 * Forwards the core's window requests to whatever interface kelvaro::ui() returns, and builds the
 * intro window's texts from Module1's strings. choice is the only routine that reshapes a result:
 * whatever the interface answers, it returns 1, 2 or 3.
 */
#include "model/shell.h"

#include "model/module1.h"
#include "model/ui.h"

namespace Module1 {

void closeallwindows() { kelvaro::ui().closeAllWindows(); }

void showbuttons() {
  if (natom >= 1) kelvaro::ui().showCommandButtons();
}

int choice(const std::string& message, const std::string& explanation, const std::string& action,
           const std::string& alternate, const std::string& cancel) {
  const int answer = kelvaro::ui().choice(message, explanation, action, alternate, cancel);
  // Callers act on 1, 2 or 3 only; anything else is the harmless first answer.
  if (answer == 2 && alternate.empty()) return 1;
  // An answer that names a button with an empty caption becomes 1; for instance, 3 with cancel ""
  // gives 1.
  if (answer == 3 && cancel.empty()) return 1;
  return (answer >= 1 && answer <= 3) ? answer : 1;
}

void redrawOpenViews() {
  kelvaro::ui().refreshGraph();
  kelvaro::ui().refreshKey();
  kelvaro::ui().refreshOrient();
}

std::string aboutSummary() {
  const std::string dash = "\xE2\x80\x93 ";  // en dash U+2013 and a blank
  // Every line ends with CR, which create empties and startupValues sets, so before startupValues
  // has run these lines run together.
  std::string s = "To plot a crystal structure, enter values for" + CR;
  s += dash + "the unit cell dimensions (axes in \xC3\x85ngstroms, angles in degrees)," + CR;
  s += dash + "the space group symmetry (equivalent positions and centering)," + CR;
  s += dash + "a unique name, fractional coordinates, and thermal parameters for each atom." + CR;
  s += CR;
  s += "Ellipsoids are drawn from the thermal parameters at the chosen scale." + CR;
  s += "Atoms, bonds and symmetry copies follow your own instructions." + CR;
  s += "Every picture is computed afresh from the structure in memory." + CR;
  return s;
}

std::string aboutVersionLines(bool darkMode) {
  std::string s = "Made for crystallographers who draw structures." + CR;
  // No CR follows the version line; darkMode only inserts a phrase before the closing period.
  s += "Version " + version + " (64 bit) HiDPI" + " universal";
  if (darkMode) s += " dark mode";
  s += ".";
  return s;
}

}  // namespace Module1

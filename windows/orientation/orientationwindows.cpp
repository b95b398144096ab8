/*
 * Registers the three orientation windows with the framework, one installWindow call for each
 * window type.
 */
#include "windows/orientation/orientationwindows.h"

#include "windows/orientation/WindowDihedral.h"
#include "windows/orientation/WindowOrient.h"
#include "windows/orientation/WindowVector.h"

namespace kelvaro {

void installOrientationWindows() {
  installWindow<WindowOrient>();
  installWindow<WindowVector>();
  installWindow<WindowDihedral>();
}

}  // namespace kelvaro

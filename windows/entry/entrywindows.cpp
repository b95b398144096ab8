/*
 * Registers the Parameters and Thermal Parameters windows, one installWindow call for each type.
 */
#include "windows/entry/entrywindows.h"

#include "windows/entry/WindowParam.h"
#include "windows/entry/WindowThermal.h"

namespace kelvaro {

void installEntryWindows() {
  installWindow<WindowParam>();
  installWindow<WindowThermal>();
}

}  // namespace kelvaro

/*
 * Hands the bond instruction list and its editor to the window registry, each under the slot its
 * class names.
 */
#include "windows/bonds/bondwindows.h"

#include "windows/bonds/WindowBond.h"
#include "windows/bonds/WindowBondEdit.h"

namespace kelvaro {

void installBondWindows() {
  installWindow<WindowBond>();
  installWindow<WindowBondEdit>();
}

}  // namespace kelvaro

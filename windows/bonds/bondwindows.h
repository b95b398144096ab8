#pragma once
// How the bond windows join the program.

namespace kelvaro {

/// Installs the bond instruction list and the bond instruction editor.
void installBondWindows();

}  // namespace kelvaro

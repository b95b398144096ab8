#pragma once
// How the structure entry windows join the program.

namespace kelvaro {

/// Installs the Parameters and Thermal Parameters windows.
void installEntryWindows();

}  // namespace kelvaro

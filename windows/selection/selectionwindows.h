#pragma once
// How the atom selection and style windows join the program.

namespace kelvaro {

/// Installs the Choose, Atom Styles, one-run, origin-and-target-run and unit-cell windows.
void installSelectionWindows();

}  // namespace kelvaro

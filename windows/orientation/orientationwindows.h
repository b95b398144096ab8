#pragma once
// How the orientation and geometry windows join the program.

namespace kelvaro {

/// Installs the Orient, Orient by Vectors and Dihedral Angle windows.
void installOrientationWindows();

}  // namespace kelvaro

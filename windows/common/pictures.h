#pragma once
// The three pictures the windows load by file name from the program's resources. Each accessor
// keeps a picture once it has loaded and returns it on every later call; a picture that does not
// load is null, and the next call tries again.

#include <QPixmap>

/// Registers the resources (they live in a static library); the accessors do it themselves, and
/// start-up does it once so that a picture loaded by its ":/" path is found as well.
void initPictureResources();

/// The atom types chart of the Atom Styles dialog ("kindjpg.jpg").
QPixmap kindjpg();
/// The 64 x 64 product picture of the intro window ("zorvel.png").
QPixmap zorvel();
/// The stereo alignment backdrop of the plot canvas ("GeoWallAlignmentImage.png").
QPixmap GeoWallAlignmentImage();

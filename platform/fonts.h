#pragma once
// The fixed-pitch font of report rows, listings and tables, so columns of figures line up.

#include <QFont>

namespace kelvaro {

/// "Courier", or the desktop's fixed-pitch font where it has none, at the pixel size given
/// (at 0, at the desktop's default size).
QFont courierFont(int pixelSize = 13);

}  // namespace kelvaro

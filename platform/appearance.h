#pragma once
// The desktop's appearance as the program needs it.

namespace kelvaro {

/// Whether the desktop shows dark windows with light text.
bool isDarkMode();

}  // namespace kelvaro

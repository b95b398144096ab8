#pragma once
// The program's one-text message box: modal, an OK button, no icon.

#include <string>

namespace kelvaro {

/// Shows `text` (lines joined by CR) in a modal message box and waits for OK.
void showMessageBox(const std::string& text);

}  // namespace kelvaro

#pragma once
// Commands of the main window whose bodies live with the windows of other parts of the program
// (Print Text with the printing, Quick Start in app/quickstart). They plug in here, in
// installKnownWindows() (app/windowlist.cpp); until then the command does nothing.

namespace kelvaro {

enum class Command { PrintText, QuickStart };

using CommandHandler = void (*)();

void installCommand(Command command, CommandHandler handler);
/// Runs the command's body; false when none is installed.
bool runCommand(Command command);

/// Installs every window class and command body the program has (app/windowlist.cpp).
void installKnownWindows();

}  // namespace kelvaro

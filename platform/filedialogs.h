#pragma once
// The system's open-file and save-file dialogs, filtered by a file type.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace kelvaro {

/// A file type the dialogs filter by: its name and its extensions without the dot.
struct DialogFileType {
  QString name;
  QStringList extensions;
};

/// The dialogs' filter text for a type, e.g. "text (*.zrv *.txt *.cif)".
QString dialogFilter(const DialogFileType& type);

/// The folder the next dialog opens in: that of the last file read or written through a dialog's
/// choice, else the home folder.
QString dialogStartFolder();
/// Makes the folder of `path` the one the next dialog opens in. Called once the chosen file was
/// read or written: a choice that failed (a folder that cannot be written, a file that cannot be
/// read) must not send the next dialog there.
void rememberFolder(const std::string& path);

/// The open-file dialog; the chosen file's path (UTF-8), or nullopt when cancelled.
std::optional<std::string> openFileDialog(const DialogFileType& type);
/// The save-file dialog proposing `proposedName`; the chosen path, or nullopt when cancelled.
std::optional<std::string> saveFileDialog(const DialogFileType& type,
                                          const std::string& proposedName);

}  // namespace kelvaro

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

/// The open-file dialog; the chosen file's path (UTF-8), or nullopt when cancelled.
std::optional<std::string> openFileDialog(const DialogFileType& type);
/// The save-file dialog proposing `proposedName`; the chosen path, or nullopt when cancelled.
std::optional<std::string> saveFileDialog(const DialogFileType& type,
                                          const std::string& proposedName);

}  // namespace kelvaro

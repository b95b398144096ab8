#include "platform/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace kelvaro {

namespace {
// The folder of the last file read or written through a dialog's choice.
QString lastFolder;

std::optional<std::string> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}
}  // namespace

QString dialogStartFolder() { return lastFolder.isEmpty() ? QDir::homePath() : lastFolder; }

void rememberFolder(const std::string& path) {
  if (path.empty()) return;
  lastFolder = QFileInfo(QString::fromStdString(path)).absolutePath();
}

QString dialogFilter(const DialogFileType& type) {
  QStringList patterns;
  for (const QString& ext : type.extensions) patterns << QStringLiteral("*.") + ext;
  return type.name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

std::optional<std::string> openFileDialog(const DialogFileType& type) {
  return chosen(
      QFileDialog::getOpenFileName(nullptr, QString(), dialogStartFolder(), dialogFilter(type)));
}

std::optional<std::string> saveFileDialog(const DialogFileType& type,
                                          const std::string& proposedName) {
  QFileDialog dialog(nullptr, QString(), dialogStartFolder(), dialogFilter(type));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension still names a file the open dialog lists, and the question
  // whether to replace a file is asked of the name that will be written.
  if (!type.extensions.isEmpty()) dialog.setDefaultSuffix(type.extensions.first());
  dialog.selectFile(QString::fromStdString(proposedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return chosen(dialog.selectedFiles().first());
}

}  // namespace kelvaro

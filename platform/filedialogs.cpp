#include "platform/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace kelvaro {

namespace {
// Where the next dialog opens: the folder of the last file chosen, else the home folder.
QString lastFolder;

QString startFolder() { return lastFolder.isEmpty() ? QDir::homePath() : lastFolder; }

std::optional<std::string> chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  lastFolder = QFileInfo(path).absolutePath();
  return path.toStdString();
}
}  // namespace

QString dialogFilter(const DialogFileType& type) {
  QStringList patterns;
  for (const QString& ext : type.extensions) patterns << QStringLiteral("*.") + ext;
  return type.name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

std::optional<std::string> openFileDialog(const DialogFileType& type) {
  return chosen(QFileDialog::getOpenFileName(nullptr, QString(), startFolder(), dialogFilter(type)));
}

std::optional<std::string> saveFileDialog(const DialogFileType& type,
                                          const std::string& proposedName) {
  const QString proposal = QDir(startFolder()).filePath(QString::fromStdString(proposedName));
  return chosen(QFileDialog::getSaveFileName(nullptr, QString(), proposal, dialogFilter(type)));
}

}  // namespace kelvaro

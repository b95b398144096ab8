#include "platform/desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QStandardPaths>
#include <QUrl>

#include "platform/appearance.h"

namespace kelvaro {

namespace {
Desktop* installed = nullptr;

QString existingFolder(QStandardPaths::StandardLocation location) {
  QString path = QStandardPaths::writableLocation(location);
  if (path.isEmpty() || !QFileInfo(path).isDir()) return QString();
  return path;
}
}  // namespace

bool SystemDesktop::networkAvailable() {
  // Without a backend (no network manager to ask) the answer is unknown: the request is tried,
  // and a failing one says the same as no network.
  if (QNetworkInformation::instance() == nullptr && !QNetworkInformation::loadDefaultBackend())
    return true;
  QNetworkInformation* info = QNetworkInformation::instance();
  return info == nullptr || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

QString SystemDesktop::downloadFolder() {
  QString folder = existingFolder(QStandardPaths::DesktopLocation);
  if (folder.isEmpty()) folder = existingFolder(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return folder;
}

bool SystemDesktop::openFile(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool SystemDesktop::darkMode() { return isDarkMode(); }

Desktop& desktop() {
  static SystemDesktop system;
  return installed != nullptr ? *installed : system;
}

void setDesktop(Desktop* d) { installed = d; }

}  // namespace kelvaro

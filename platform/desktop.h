#pragma once
// What the update check needs of the desktop: whether the computer is on a network, the folder a
// download goes to, handing a file to the application the system opens it with, and whether the
// desktop is dark. Tests install a stand-in that redirects the folder and records the openings.

#include <QString>

namespace kelvaro {

class Desktop {
 public:
  virtual ~Desktop() = default;
  /// False only when the system knows there is no network; true when it cannot tell.
  virtual bool networkAvailable() = 0;
  /// The user's desktop folder, else the download folder, else the home folder.
  virtual QString downloadFolder() = 0;
  /// Hands the file to the system's default application for it; false when that fails.
  virtual bool openFile(const QString& path) = 0;
  /// Whether the desktop shows dark windows with light text.
  virtual bool darkMode() = 0;
};

/// The system's own desktop.
class SystemDesktop : public Desktop {
 public:
  bool networkAvailable() override;
  QString downloadFolder() override;
  bool openFile(const QString& path) override;
  bool darkMode() override;
};

/// The installed desktop, or the system's when none is installed.
Desktop& desktop();
/// Installs `d` (not owned) in place of the system's; nullptr restores the system's.
void setDesktop(Desktop* d);

}  // namespace kelvaro

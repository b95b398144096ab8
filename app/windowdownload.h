#pragma once
// The update window: asks the program's web folder for the version text of the newest release,
// compares it with the running version and, when a newer one is online and the user agrees,
// downloads the application archive to the desktop and hands it to the system. It has no open
// flag and is not closed with the dialogs; each fresh window runs the check once.

#include <QFile>
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "windows/common/framework.h"

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;

class WindowDownload : public kelvaro::SharedWindow<WindowDownload> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Download;

  /// How long the opening waits for the version text.
  static inline std::chrono::milliseconds versionTimeout{30000};
  /// How long a download may receive nothing before it is given up.
  static inline std::chrono::milliseconds downloadInactivity{60000};

  // Controls, in the order they are created.
  QProgressBar* ProgressBar1 = nullptr;
  QLabel* StaticText2 = nullptr;       // "Downloading to desktop..."
  QLabel* StaticText1 = nullptr;       // the message area
  QPushButton* PushButton1 = nullptr;  // Close, or Later
  QPushButton* PushButton2 = nullptr;  // Download
  QLabel* StaticText3 = nullptr;
  QLineEdit* EditField1 = nullptr;  // the web address, to copy into a browser
  QLabel* Label1 = nullptr;
  QNetworkAccessManager* FileDownloader = nullptr;
  QNetworkAccessManager* Checker = nullptr;

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  /// Progress of the download: bytes so far and in all (-1 when the server does not say).
  void FileDownloader_ReceivingProgressed(qint64 received, qint64 total);
  /// The download's reply is complete (or failed).
  void FileDownloader_FileReceived();

  /// The order of two version texts: negative, 0 or positive as `a` orders before, with or after
  /// `b`, character by character ignoring letter case, a beginning before the longer text.
  /// Version texts are compared as text, not as numbers: "3.5" orders after "3.42".
  static int textOrder(const QString& a, const QString& b);
  /// The message for a version reply (already trimmed) against the running version.
  static std::string checkMessage(const std::string& reply, bool darkMode, bool* newer);
  static std::string noConnectionMessage();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;

 private:
  /// The version file's text, trimmed of blanks, line ends and a byte-order mark; nullopt when
  /// no 2xx reply came in time.
  std::optional<QString> requestVersion();
  void receive();
  void downloadFailed(const std::string& message);
  void dropPartial();
  /// Aborts a running download and removes its partial file.
  void stopDownload();

  QPointer<QNetworkReply> download_;
  std::unique_ptr<QFile> partial_;
  bool writeFailed_ = false;
};

#include "app/windowdownload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QTimer>
#include <climits>

#include "app/window1.h"
#include "model/module1.h"
#include "platform/desktop.h"
#include "platform/widgettext.h"
#include "windows/common/controls.h"

using kelvaro::makeButton;
using kelvaro::makeLabel;
using kelvaro::textTopLeft;

namespace {

// A version file holds one short line; anything much longer is not one.
constexpr qint64 maxVersionBytes = 4096;

bool succeeded(const QNetworkReply& reply) {
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return status >= 200 && status < 300;
}

std::string brokenLinkMessage() {
  return "There is a problem with the update link." + Module1::CR +
         "Please use a browser to access link.";
}

std::string downloadFailedMessage() {
  return "The download was unsuccessful." + Module1::CR +
         "Please check network or use a browser to access link.";
}

std::string saveFailedMessage(const QString& folder) {
  return "The download could not be saved in" + Module1::CR + folder.toStdString() + ".";
}

QString archiveName() { return QString::fromStdString(Module1::appname) + QStringLiteral(".zip"); }

/// A new partial file next to the target; never one that is there already.
std::unique_ptr<QFile> openPartial(const QString& folder) {
  for (int i = 0; i < 100; ++i) {
    const QString suffix = i == 0 ? QStringLiteral(".part") : QStringLiteral(".%1.part").arg(i);
    auto file = std::make_unique<QFile>(folder + QLatin1Char('/') + archiveName() + suffix);
    if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) return file;
    const QFileInfo info(file->fileName());
    if (!info.exists() && !info.isSymLink()) break;  // not taken, so the folder refuses it
  }
  return nullptr;
}

/// Moves the finished partial file to the archive's name, or the first of "Kelvaro.app (1).zip",
/// "Kelvaro.app (2).zip", ... not taken: a file already there is never overwritten. The final
/// path, or empty when the folder refuses.
QString keepUnderFreeName(const QString& partial, const QString& folder) {
  const QString base = QString::fromStdString(Module1::appname);
  for (int n = 0; n < 1000; ++n) {
    const QString name = n == 0 ? archiveName() : base + QStringLiteral(" (%1).zip").arg(n);
    QString target = folder + QLatin1Char('/') + name;
    if (QFile::rename(partial, target)) return target;
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink()) break;
  }
  return QString();
}

}  // namespace

void WindowDownload::CreateControls() {
  setObjectName(QStringLiteral("WindowDownload"));
  setDesign(QStringLiteral("Update"), 370, 200, false, false, false);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(18, 155, 335, 20);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setVisible(false);

  StaticText2 = makeLabel(this, "StaticText2", QString(), {18, 124, 248, 35}, textTopLeft);
  StaticText2->setText(kelvaro::toWidgetText("Downloading to desktop..." + Module1::CR +
                                             "This window will close when finished."));
  StaticText2->setVisible(false);

  StaticText1 = makeLabel(this, "StaticText1", QString(), {17, 43, 341, 75}, textTopLeft);
  StaticText1->setWordWrap(true);
  StaticText1->setText(QStringLiteral("You are running version"));

  PushButton1 = makeButton(this, "PushButton1", "Close", {192, 119, 80, 20});
  connectPressed(PushButton1, [this] { PushButton1_Pressed(); });

  PushButton2 = makeButton(this, "PushButton2", "Download", {278, 119, 80, 20});
  connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  PushButton2->setDefault(true);
  PushButton2->setVisible(false);

  StaticText3 = makeLabel(this, "StaticText3", QString(), {17, 13, 100, 20}, textTopLeft);
  QFont bold = StaticText3->font();
  bold.setBold(true);
  StaticText3->setFont(bold);
  StaticText3->setText(QStringLiteral("Kelvaro"));

  EditField1 = kelvaro::makeTextField(this, "EditField1", {14, 173, 342, 22});
  EditField1->setFrame(false);
  EditField1->setAttribute(Qt::WA_MacShowFocusRect, false);
  QPalette field = EditField1->palette();
  field.setColor(QPalette::Base, Qt::white);
  field.setColor(QPalette::Text, Qt::black);
  EditField1->setPalette(field);

  Label1 = makeLabel(this, "Label1", QString(), {280, 4, 88, 38}, textTopLeft);
  QFont small = Label1->font();
  small.setPixelSize(12);
  Label1->setFont(small);
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  Label1->setText(QStringLiteral("from the\nKelvaro team"));

  FileDownloader = new QNetworkAccessManager(this);
  FileDownloader->setObjectName(QStringLiteral("FileDownloader"));
  Checker = new QNetworkAccessManager(this);
  Checker->setObjectName(QStringLiteral("Checker"));
}

void WindowDownload::Event_Opening() {
  EditField1->setText(QString::fromStdString(Module1::websource));
  // Beside the main window's left edge; vertically centred on it, as the intro is.
  const QRect main = Window1::ref().frameGeometry();
  move(main.left() + 20, std::max(main.top() + (main.height() - height()) / 2, 0));

  kelvaro::Desktop& desk = kelvaro::desktop();
  // Without a network no request is made; a request that fails says the same.
  std::string message = noConnectionMessage();
  if (desk.networkAvailable())
    if (const std::optional<QString> reply = requestVersion()) {
      bool newer = false;
      message = checkMessage(reply->toStdString(), desk.darkMode(), &newer);
      if (newer) {
        PushButton1->setText(QStringLiteral("Later"));
        PushButton2->setVisible(true);
      }
    }
  StaticText1->setText(kelvaro::toWidgetText(message));
}

std::optional<QString> WindowDownload::requestVersion() {
  const QString address =
      QString::fromStdString(Module1::websource) + QStringLiteral("Kelvaro_version.txt");
  QNetworkRequest request{QUrl(address)};
  request.setTransferTimeout(static_cast<int>(versionTimeout.count()));
  QNetworkReply* reply = Checker->get(request);
  bool tooLong = false;
  connect(reply, &QNetworkReply::readyRead, this, [&tooLong, reply] {
    if (reply->bytesAvailable() <= maxVersionBytes) return;
    // A long error page is a failed request, not a wrong link.
    tooLong = succeeded(*reply);
    reply->abort();
  });
  // The check answers before the window shows: wait here, with the program's own input held
  // back, for the reply or the time-out.
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  timer.start(versionTimeout);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  reply->disconnect(this);
  if (!reply->isFinished()) reply->abort();
  reply->deleteLater();
  // Something far too long is no version text: say the link is wrong.
  if (tooLong) return QStringLiteral("<");
  if (reply->error() != QNetworkReply::NoError || !succeeded(*reply)) return std::nullopt;

  QString text = QString::fromUtf8(reply->readAll());
  // A version file saved by an editor may begin with a byte-order mark and end in a line end.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text.trimmed();
}

int WindowDownload::textOrder(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive);
}

std::string WindowDownload::noConnectionMessage() {
  return "Web connection was unsuccessful." + Module1::CR +
         "Please check network or use a browser to access link.";
}

std::string WindowDownload::checkMessage(const std::string& reply, bool darkMode, bool* newer) {
  const std::string& CR = Module1::CR;
  const std::string& running = Module1::version;
  if (newer != nullptr) *newer = false;
  // A web page in place of the version file (an error page, a moved folder).
  if (reply.find('<') != std::string::npos) return brokenLinkMessage();
  const int order = textOrder(QString::fromStdString(reply), QString::fromStdString(running));
  if (order > 0) {
    if (newer != nullptr) *newer = true;
    return "The newest version is " + reply + "." + CR + "You are running version " + running +
           "." + CR + CR + "Download latest version to desktop?";
  }
  if (order < 0)
    return "You are running version " + running + CR + "which is newer than online " + reply + ".";
  std::string message = "You are running version " + running + "." + CR + CR +
                        "This 64 bit version of Kelvaro is up to date.";
  if (darkMode) message += CR + "Currently running in dark mode.";
  return message;
}

void WindowDownload::PushButton1_Pressed() { close(); }

void WindowDownload::PushButton2_Pressed() {
  if (download_ != nullptr) return;  // one download at a time
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(true);
  ProgressBar1->raise();  // over the address field's empty top margin, which it overlaps
  StaticText2->setVisible(true);
  PushButton2->setEnabled(false);

  const QString folder = kelvaro::desktop().downloadFolder();
  partial_ = openPartial(folder);
  if (partial_ == nullptr) {
    downloadFailed(saveFailedMessage(folder));
    return;
  }
  writeFailed_ = false;
  QNetworkRequest request{QUrl(QString::fromStdString(Module1::websource) + archiveName())};
  request.setTransferTimeout(static_cast<int>(downloadInactivity.count()));
  download_ = FileDownloader->get(request);
  connect(download_, &QNetworkReply::readyRead, this,
          [this] { kelvaro::guarded([this] { receive(); }); });
  connect(download_, &QNetworkReply::finished, this,
          [this] { kelvaro::guarded([this] { FileDownloader_FileReceived(); }); });
  // Quit ends the program without closing its windows: the partial file goes all the same.
  connect(qApp, &QCoreApplication::aboutToQuit, download_, [this] { stopDownload(); });
}

void WindowDownload::receive() {
  if (download_ == nullptr || partial_ == nullptr || !download_->isOpen()) return;
  const QByteArray bytes = download_->readAll();
  // An error page is not the archive: it is read and dropped.
  if (writeFailed_ || !succeeded(*download_)) return;
  if (partial_->write(bytes) != bytes.size()) {
    writeFailed_ = true;
    download_->abort();
    return;
  }
  // The progress follows every arrival (the reply's own progress signal is rationed).
  const QVariant length = download_->header(QNetworkRequest::ContentLengthHeader);
  const bool known = length.isValid() && !download_->hasRawHeader("Content-Encoding");
  FileDownloader_ReceivingProgressed(partial_->pos(), known ? length.toLongLong() : -1);
}

void WindowDownload::FileDownloader_ReceivingProgressed(qint64 received, qint64 total) {
  if (total <= 0) {
    ProgressBar1->setRange(0, 0);  // size unknown: a busy bar
    return;
  }
  // The bar counts in int: very large sizes are scaled down by a power of two.
  int shift = 0;
  while ((total >> shift) > INT_MAX) ++shift;
  ProgressBar1->setMaximum(static_cast<int>(total >> shift));
  ProgressBar1->setValue(static_cast<int>(std::clamp<qint64>(received, 0, total) >> shift));
}

void WindowDownload::FileDownloader_FileReceived() {
  QNetworkReply* reply = download_;
  if (reply == nullptr) return;
  receive();
  download_ = nullptr;
  reply->deleteLater();
  const QString folder = QFileInfo(partial_->fileName()).absolutePath();
  if (writeFailed_ || !partial_->flush()) {
    downloadFailed(saveFailedMessage(folder));
    return;
  }
  // Only a whole archive is kept: a 2xx reply that arrived as long as it said it would be.
  bool whole = reply->error() == QNetworkReply::NoError && succeeded(*reply);
  const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
  if (whole && length.isValid() && !reply->hasRawHeader("Content-Encoding"))
    whole = partial_->size() == length.toLongLong();
  if (!whole) {
    downloadFailed(downloadFailedMessage());
    return;
  }
  partial_->close();
  const QString path = keepUnderFreeName(partial_->fileName(), folder);
  if (path.isEmpty()) {
    downloadFailed(saveFailedMessage(folder));
    return;
  }
  partial_.reset();
  kelvaro::desktop().openFile(path);
  close();
}

void WindowDownload::downloadFailed(const std::string& message) {
  dropPartial();
  StaticText1->setText(kelvaro::toWidgetText(message));
  ProgressBar1->setVisible(false);
  StaticText2->setVisible(false);
  PushButton2->setEnabled(true);
}

void WindowDownload::dropPartial() {
  if (partial_ == nullptr) return;
  partial_->close();
  partial_->remove();
  partial_.reset();
}

void WindowDownload::Event_Closing() { stopDownload(); }

void WindowDownload::stopDownload() {
  // What a stopped download had received is removed.
  if (QNetworkReply* reply = download_) {
    download_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
  dropPartial();
}

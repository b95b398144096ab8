#include "app/app.h"

#include <QFileOpenEvent>
#include <QMetaObject>

#include "app/commands.h"
#include "app/filetypes.h"
#include "app/shellui.h"
#include "app/window1.h"
#include "app/windowintro.h"
#include "files/structurefile.h"
#include "model/module1.h"
#include "model/ui.h"
#include "platform/guard.h"
#include "platform/memory.h"
#include "windows/common/pictures.h"

namespace {
bool opened = false;
QStringList waiting;  // documents handed over before the opening ran
}  // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
  // High-resolution drawing is always on in Qt 6, and the palette follows the desktop's dark or
  // light appearance by itself.
  FileTypes::Initialize();
  setApplicationName(QStringLiteral("Kelvaro"));
  setApplicationVersion(
      QStringLiteral("%1.%2.%3").arg(MajorVersion).arg(MinorVersion).arg(BugVersion));
  setDesktopFileName(QStringLiteral("kelvaro"));
}

void App::lateStartup() {
  kelvaro::keepFreedMemoryForReuse();
  static ShellUi shellUi;
  kelvaro::setUi(&shellUi);
  initPictureResources();
  kelvaro::installKnownWindows();
  // The main window's closing ends the program, not the last window closing: the intro may close
  // while the main window is still hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  Window1::ref();
}

void App::Event_Opening() {
  Module1::startupValues();
  Module1::about();
  opened = true;
  const QStringList documents = waiting;
  waiting.clear();
  for (const QString& path : documents) Event_DocumentOpened(path);
}

void App::Event_DocumentOpened(const QString& path) {
  if (!opened) {
    // The opening empties the model: a document read before it would be lost.
    waiting << path;
    return;
  }
  kelvaro::guarded([&] { Module1::open(path.toStdString()); });
}

void App::start(const QStringList& documents) {
  lateStartup();
  waiting << documents;
  QMetaObject::invokeMethod(
      this, [] { kelvaro::guarded([] { Event_Opening(); }); }, Qt::QueuedConnection);
}

bool App::event(QEvent* event) {
  if (event->type() == QEvent::FileOpen) {
    Event_DocumentOpened(static_cast<QFileOpenEvent*>(event)->file());
    return true;
  }
  return QApplication::event(event);
}

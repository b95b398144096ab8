#include "platform/qtui.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/guard.h"
#include "platform/messagebox.h"
#include "platform/questiondialog.h"

namespace kelvaro {

void QtUi::message(const std::string& text) {
  if (painting()) {
    // A modal loop inside a paint event would paint again inside itself: show it afterwards,
    // and only once for this drawing request.
    if (!firstInThisDrawingRequest(text)) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { guarded([&] { ui().message(text); }, false); },
        Qt::QueuedConnection);
    return;
  }
  showMessageNow(text);
}

void QtUi::showMessageNow(const std::string& text) { showMessageBox(text); }

int QtUi::choice(const std::string& message, const std::string& explanation,
                 const std::string& button1, const std::string& button2,
                 const std::string& button3) {
  return askQuestion(message, explanation, button1, button2, button3);
}

std::optional<std::string> QtUi::chooseOpenFile() { return openFileDialog(structureType_); }

std::optional<std::string> QtUi::chooseSaveFile(const std::string& proposedName) {
  return saveFileDialog(structureType_, proposedName);
}

void QtUi::fileUsed(const std::string& path) { rememberFolder(path); }

}  // namespace kelvaro

/*
 * Shows one modal box titled with the application's display name, converting the text with
 * toWidgetText, and blocks until OK.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/widgettext.h"

namespace kelvaro {

void showMessageBox(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), toWidgetText(text),
                  QMessageBox::Ok);
  box.exec();
}

}  // namespace kelvaro

#include "platform/appearance.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

namespace kelvaro {

bool isDarkMode() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  if (QGuiApplication::styleHints()->colorScheme() != Qt::ColorScheme::Unknown)
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#endif
  // Without a scheme from the desktop: dark when the window is darker than its text.
  const QPalette p = QGuiApplication::palette();
  return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

}  // namespace kelvaro

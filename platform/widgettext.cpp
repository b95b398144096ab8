/*
 * Converts between UTF-8 model text and QString, normalising line endings in each direction.
 */
#include "platform/widgettext.h"

namespace kelvaro {

QString toWidgetText(const std::string& text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // CRLF is replaced before a lone CR; otherwise "\r\n" would become "\n\n".
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

std::string fromWidgetText(const QString& text) {
  QString s = text;
  s.replace(QLatin1String("\r\n"), QLatin1String("\r"));
  s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  s.replace(QChar(0x2029), QLatin1Char('\r'));  // paragraph separator of QTextEdit
  return s.toStdString();
}

}  // namespace kelvaro

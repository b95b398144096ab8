#pragma once
// The model joins the lines of a text with a carriage return; Qt widgets use "\n". These two
// turn one into the other, and UTF-8 into QString and back.

#include <QString>
#include <string>

namespace kelvaro {

/// Model text (UTF-8, lines joined by CR, CRLF or LF) as widget text (lines joined by "\n").
QString toWidgetText(const std::string& text);
/// Widget text as model text: UTF-8 with every line ending (CRLF, LF, CR) turned into CR.
std::string fromWidgetText(const QString& text);

}  // namespace kelvaro

#pragma once
// Controls of the structure entry windows, made at their design geometry with their names.

#include <QRect>
#include <string>
#include <vector>

#include "platform/fonts.h"

class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QString;
class QWidget;

namespace kelvaro {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry);
QLineEdit* makeTextField(QWidget* parent, const char* name, QRect geometry);
/// A plain multi-line text in Courier, wrapped at its width, with a vertical scroll bar.
QPlainTextEdit* makeTextArea(QWidget* parent, const char* name, QRect geometry);
/// A one-column list in Courier.
QListWidget* makeList(QWidget* parent, const char* name, QRect geometry);
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, QRect geometry);

void setRows(QListWidget* list, const std::vector<std::string>& rows);
std::vector<std::string> rowsOf(const QListWidget* list);

}  // namespace kelvaro

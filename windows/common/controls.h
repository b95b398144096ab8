#pragma once
// The builders every window makes its controls with: each control at its design geometry (left,
// top, width, height in its parent's coordinates) under the name the program gives it, with the
// caption or text given in UTF-8. A label shows plain text where its window places it; the text
// areas and lists are in Courier. What a window sets beyond this (anchors, fonts, word wrap,
// handlers) it sets itself on what they return.

#include <QRect>
#include <string>
#include <vector>

#include "platform/fonts.h"

class QCheckBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

namespace kelvaro {

/// A label's text at its left edge, centred from top to bottom: where a label puts it by itself.
inline constexpr Qt::Alignment textLeft = Qt::AlignLeft | Qt::AlignVCenter;
/// A label's text from its top left corner down (notes of several lines, captions in tall boxes).
inline constexpr Qt::Alignment textTopLeft = Qt::AlignLeft | Qt::AlignTop;

/// A label showing `text` as plain text, placed by `alignment`.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  Qt::Alignment alignment = textLeft);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry);
/// A one-line text field holding `text`.
QLineEdit* makeTextField(QWidget* parent, const char* name, QRect geometry,
                         const QString& text = QString());
QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect geometry);
QRadioButton* makeRadioButton(QWidget* parent, const char* name, const QString& caption,
                              QRect geometry);
QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& caption, QRect geometry);
/// A plain multi-line text in Courier, wrapped at its width, with a vertical scroll bar.
QPlainTextEdit* makeTextArea(QWidget* parent, const char* name, QRect geometry);
/// A one-column list in Courier.
QListWidget* makeList(QWidget* parent, const char* name, QRect geometry);

/// The geometry inside `box` of a control designed at `windowGeometry` in the box's window: the
/// window position less the box's corner.
QRect inside(const QWidget* box, QRect windowGeometry);

void setRows(QListWidget* list, const std::vector<std::string>& rows);
std::vector<std::string> rowsOf(const QListWidget* list);

}  // namespace kelvaro

/*
 * Builds the program's controls. Each maker creates the Qt widget as a child of `parent`, then
 * names and places it through `placed`. It then applies the fixed settings its kind needs and
 * hands the widget back for the window to adjust further. `setRows` and `rowsOf` copy a list's
 * rows to and from `std::string`, so a list can be filled from the model's string vectors and read
 * back into them.
 */
#include "windows/common/controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kelvaro {

namespace {

// Every maker goes through here. The object name is what `findButton` and `findChild` later look
// the control up by, and the geometry is in the parent's coordinates. It returns the same pointer
// with its own type, so a maker can go on configuring it.
template <class C>
C* placed(C* control, const char* name, QRect geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

}  // namespace

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  Qt::Alignment alignment) {
  auto* l = placed(new QLabel(text, parent), name, geometry);
  // A caption is never markup, whatever characters it holds.
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(alignment);
  return l;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  return placed(new QPushButton(caption, parent), name, geometry);
}

QLineEdit* makeTextField(QWidget* parent, const char* name, QRect geometry, const QString& text) {
  return placed(new QLineEdit(text, parent), name, geometry);
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  return placed(new QCheckBox(caption, parent), name, geometry);
}

QRadioButton* makeRadioButton(QWidget* parent, const char* name, const QString& caption,
                              QRect geometry) {
  return placed(new QRadioButton(caption, parent), name, geometry);
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  return placed(new QGroupBox(caption, parent), name, geometry);
}

QPlainTextEdit* makeTextArea(QWidget* parent, const char* name, QRect geometry) {
  // Tab moves the focus on instead of typing a tab character. With the horizontal bar off, long
  // lines can only wrap at the widget's width.
  auto* t = placed(new QPlainTextEdit(parent), name, geometry);
  t->setFont(courierFont());
  t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setTabChangesFocus(true);
  return t;
}

QListWidget* makeList(QWidget* parent, const char* name, QRect geometry) {
  auto* l = placed(new QListWidget(parent), name, geometry);
  l->setFont(courierFont());
  // Single selection: at most one row can be selected at a time.
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  return l;
}

// Example: a box at (17, 46) and a control designed at (34, 68, 95, 22) in the window give (17,
// 22, 95, 22) inside the box.
QRect inside(const QWidget* box, QRect windowGeometry) {
  return windowGeometry.translated(-box->pos());
}

void setRows(QListWidget* list, const std::vector<std::string>& rows) {
  // Clearing first means the list ends with exactly `rows`, in order. An empty vector leaves it
  // empty.
  list->clear();
  for (const std::string& row : rows) list->addItem(QString::fromStdString(row));
}

std::vector<std::string> rowsOf(const QListWidget* list) {
  // Rows come back top to bottom, each item's text converted from `QString` to UTF-8
  // `std::string`.
  std::vector<std::string> rows;
  rows.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
  return rows;
}

}  // namespace kelvaro

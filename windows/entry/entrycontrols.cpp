/*
 * Each helper creates one widget as a child of parent, which then owns and deletes it, and gives
 * it its object name and its design geometry. The list and text-area helpers also set the Courier
 * font that the entry windows use for rows. setRows and rowsOf move a list's rows to and from
 * std::string, one item per row, in order.
 */
#include "windows/entry/entrycontrols.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kelvaro {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(geometry);
  return l;
}

QLineEdit* makeTextField(QWidget* parent, const char* name, QRect geometry) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setGeometry(geometry);
  return t;
}

// Tab moves the focus to the next control instead of typing a tab into the rows. Rows wrap at the
// widget's width, so no horizontal scroll bar is needed.
QPlainTextEdit* makeTextArea(QWidget* parent, const char* name, QRect geometry) {
  auto* t = new QPlainTextEdit(parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setGeometry(geometry);
  t->setFont(courierFont());
  t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setTabChangesFocus(true);
  return t;
}

QListWidget* makeList(QWidget* parent, const char* name, QRect geometry) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(geometry);
  l->setFont(courierFont());
  // Only one row can be selected at a time.
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  return l;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, QRect geometry) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(geometry);
  return b;
}

// Clearing first means each call replaces the whole list. An empty rows vector leaves the list
// empty.
void setRows(QListWidget* list, const std::vector<std::string>& rows) {
  list->clear();
  for (const std::string& row : rows) list->addItem(QString::fromStdString(row));
}

// Returns the rows top to bottom, one string per item. An empty list gives an empty vector.
std::vector<std::string> rowsOf(const QListWidget* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
  return rows;
}

}  // namespace kelvaro

#pragma once
// Builders of the plain controls the selection dialogs are made of, each at its design geometry
// (left, top, width, height in its parent's coordinates) and named as the program names it.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/module1.h"
#include "model/text.h"

namespace selection {

inline QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top,
                     int width, int height) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(left, top, width, height);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setTextFormat(Qt::PlainText);
  return l;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left,
                           int top, int width, int height) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(left, top, width, height);
  return b;
}

inline QLineEdit* field(QWidget* parent, const char* name, int left, int top, int width,
                        int height) {
  auto* f = new QLineEdit(parent);
  f->setObjectName(name);
  f->setGeometry(left, top, width, height);
  return f;
}

/// A run end as the run fields show it: its digits only.
inline QString runText(std::int64_t value) {
  return QString::fromStdString(kelvaro::format(double(value), "########"));
}

/// "There are n atoms and m symmetry elements."
inline QString countsText() {
  return QStringLiteral("There are %1 atoms and %2 symmetry elements.")
      .arg(Module1::natom)
      .arg(Module1::nsym);
}

}  // namespace selection

#pragma once
// What the orientation dialogs share about their controls: making them at their design geometry
// under their program names, and reading their number fields leniently, as everywhere in the
// program (text that is no number reads as 0), cut toward zero where a field holds a code.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "model/text.h"

namespace kelvaro {

/// A control of type C with `text`, named `name`, at (left, top, width, height) in `parent`.
template <class C>
C* makeControl(QWidget* parent, const char* name, const char* text, int left, int top, int width,
               int height) {
  auto* c = new C(QString::fromUtf8(text), parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(left, top, width, height);
  return c;
}

/// A label whose lines start at its top left.
inline QLabel* makeLabel(QWidget* parent, const char* name, const char* text, int left, int top,
                         int width, int height) {
  auto* l = makeControl<QLabel>(parent, name, text, left, top, width, height);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

/// The field's number: its leading numeric part, 0 when it has none.
inline double fieldValue(const QLineEdit* field) { return val(field->text().toStdString()); }

/// The field as an atom designator code or atom number: cut toward zero (2.9 gives 2).
inline std::int64_t fieldCode(const QLineEdit* field) { return toInt(fieldValue(field)); }

}  // namespace kelvaro

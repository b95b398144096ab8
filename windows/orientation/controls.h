#pragma once
// How the orientation dialogs read their number fields: leniently, as everywhere in the program
// (text that is no number reads as 0), cut toward zero where a field holds a code.

#include <QLineEdit>
#include <cstdint>

#include "model/text.h"

namespace kelvaro {

/// The field's number: its leading numeric part, 0 when it has none.
inline double fieldValue(const QLineEdit* field) { return val(field->text().toStdString()); }

/// The field as an atom designator code or atom number: cut toward zero (2.9 gives 2).
inline std::int64_t fieldCode(const QLineEdit* field) { return toInt(fieldValue(field)); }

}  // namespace kelvaro

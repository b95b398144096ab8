#pragma once
// Texts the selection dialogs show in their run fields and notes.

#include <QString>
#include <cstdint>

#include "model/module1.h"
#include "model/text.h"

namespace selection {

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

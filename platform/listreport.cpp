/*
 * Forwards the core's report rows to a QListWidget: clearing empties it, and each row becomes one
 * item.
 */
#include "platform/listreport.h"

#include <QListWidget>

namespace kelvaro {

void ListBoxReport::RemoveAllRows() { list_->clear(); }

void ListBoxReport::AddRow(const std::string& text) {
  list_->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace kelvaro

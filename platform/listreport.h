#pragma once
// A report list on a QListWidget: the main window's list box as the core sees it.

#include "model/ui.h"

class QListWidget;

namespace kelvaro {

class ListBoxReport : public ReportList {
 public:
  explicit ListBoxReport(QListWidget* list) : list_(list) {}
  void RemoveAllRows() override;
  /// Appends one row holding exactly `text` (UTF-8); an empty text gives an empty row.
  void AddRow(const std::string& text) override;

 private:
  QListWidget* list_;
};

}  // namespace kelvaro

#pragma once
// The Bond List window: the bond instruction table listed two rows per instruction, where the
// user adds and deletes instructions and picks one to edit in the bond instruction editor.

#include <memory>

#include "windows/common/framework.h"

class QLabel;
class QListWidget;

namespace kelvaro {
class ListBoxReport;
class ReportList;
}  // namespace kelvaro

class WindowBond : public kelvaro::SharedWindow<WindowBond> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Bond;
  WindowBond();
  ~WindowBond() override;

  QListWidget* ListBox1 = nullptr;  // header row, then two rows per instruction
  QLabel* StaticText1 = nullptr;
  QPushButton* PushButton1 = nullptr;  // "Close"
  QPushButton* PushButton2 = nullptr;  // "Add"
  QPushButton* PushButton3 = nullptr;  // "Delete"
  QPushButton* PushButton4 = nullptr;  // "Modify"
  QLabel* StaticText2 = nullptr;

  /// The list as the core's listings fill it.
  kelvaro::ReportList& report();
  /// Lists the bond instructions afresh, as the table stands now.
  void followModel();

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  void PushButton4_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
  void Event_Resized() override;

 private:
  /// The selected row, -1 when none is.
  int selectedRow() const;
  /// Opens the editor afresh on instruction n (already in the command word).
  static void openEditor(const QString& title, const QString& storeCaption, bool adding);

  std::unique_ptr<kelvaro::ListBoxReport> report_;
};

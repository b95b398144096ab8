#pragma once
// The unit-cell dialog: the fractional centre of one unit cell, whose atom positions are chosen
// or removed; for choosing, optionally an "Origin" atom at the cell's corner with the cell's
// edges as bond instructions. The command word is taken at opening. The dialog closes after a
// run; it stays open when the structure has no room for what the run would add.

#include <string>

#include "windows/common/framework.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class WindowCell : public kelvaro::SharedWindow<WindowCell> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Cell;

  QLabel* StaticText1 = nullptr;
  QLineEdit* TextField1 = nullptr;       // the centre, three fractional coordinates
  QPushButton* PushButton1 = nullptr;    // "Choose" or "Remove"
  QPushButton* PushButton2 = nullptr;    // "Cancel"
  QRadioButton* RadioButton1 = nullptr;  // add the origin atom and the cell edges

  void PushButton1_Pressed();
  void PushButton2_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;

 private:
  std::string command_;
};

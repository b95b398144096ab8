#pragma once
// The bond instruction editor: one instruction of the bond instruction table as eight fields,
// nine colour buttons under their swatches and a box for solid colour. Its store button writes
// them back, relists the table in the Bond List window and redraws the open views at once.

#include "model/module1.h"
#include "windows/common/framework.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kelvaro {
class Rectangle;
}

class WindowBondEdit : public kelvaro::SharedWindow<WindowBondEdit> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::BondEdit;
  WindowBondEdit();

  QLabel* StaticText1 = nullptr;
  QLineEdit* TextField[9] = {};            // TextField1..TextField8: runs, distances, radius, lines
  QPushButton* PushButton1 = nullptr;      // the store button, "Add" or "Modify"
  QPushButton* PushButton2 = nullptr;      // "Close"
  QLabel* StaticText2 = nullptr;           // how to name atoms, and the atom count
  QGroupBox* GroupBox1 = nullptr;          // "Bond Color"
  QRadioButton* RadioButton[14] = {};      // colour buttons RadioButton5..RadioButton13
  kelvaro::Rectangle* Rectangle[10] = {};  // swatches 1..9
  QCheckBox* CheckBox1 = nullptr;          // solid colour with black lines

  /// The instruction the editor shows and stores, taken from the command word at opening.
  Module1::Int instruction() const { return n_; }
  /// Opened by Add: the first store puts a new instruction after the last.
  void setAdding() { adding_ = true; }
  /// The hint names the atom count of the structure as it now is (read anew while the editor
  /// is open); the fields keep what is typed.
  void followAtomCount();

  void PushButton1_Pressed();
  void PushButton2_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;

 private:
  Module1::Int n_ = 0;
  bool adding_ = false;  // a new instruction not stored yet
};

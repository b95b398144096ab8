#pragma once
// The angle calculator: the dihedral angle between two planes of three atoms, the torsion angle
// of a chain of four atoms, or the angle between two vectors, from atom designator codes. It
// changes nothing in the model; the result goes into its own field.

#include "windows/common/framework.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class WindowDihedral : public kelvaro::SharedWindow<WindowDihedral> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Dihedral;
  WindowDihedral();

  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;  // label of the first row; follows the mode
  QLineEdit* TextField2 = nullptr;
  QLineEdit* TextField3 = nullptr;
  QLabel* StaticText3 = nullptr;  // label of the second row; follows the mode
  QLineEdit* TextField4 = nullptr;
  QLineEdit* TextField6 = nullptr;
  QPushButton* PushButton1 = nullptr;    // "Angle"
  QPushButton* PushButton2 = nullptr;    // "Close"
  QRadioButton* RadioButton2 = nullptr;  // "Torsion Angle"
  QRadioButton* RadioButton1 = nullptr;  // "Dihedral Angle"
  QLineEdit* TextField7 = nullptr;
  QLineEdit* TextField8 = nullptr;
  QLabel* StaticText4 = nullptr;
  QPushButton* PushButton3 = nullptr;  // "Help"
  QLabel* StaticText5 = nullptr;
  QLineEdit* TextField1 = nullptr;       // the result
  QRadioButton* RadioButton3 = nullptr;  // "Two vectors"
  QLineEdit* TextField5 = nullptr;       // first chain atom, shown for the torsion only

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  void RadioButton1_ValueChanged();
  void RadioButton2_ValueChanged();
  void RadioButton3_ValueChanged();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
};

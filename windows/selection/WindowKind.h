#pragma once
// The Atom Styles dialog: gives a run of atoms of the parameter list one ellipsoid type, one of
// the first nine colours of the colour table and, optionally, solid colour with black lines.
// Change writes the style code of every atom of the run, lists all atoms with their styles and
// redraws the open views. Every position generated from an atom is drawn in the atom's style.

#include "windows/common/framework.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kelvaro {
class Rectangle;
}

class WindowKind : public kelvaro::SharedWindow<WindowKind> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Kind;
  WindowKind();

  QGroupBox* GroupBox1 = nullptr;           // "Atom Color"
  kelvaro::Rectangle* Rectangle[10] = {};   // swatches 1..9 (Rectangle1..Rectangle9)
  QRadioButton* RadioButton[14] = {};       // colour buttons RadioButton5..RadioButton13
  QGroupBox* GroupBox5 = nullptr;           // "Atom Type"
  QLabel* ImageWell1 = nullptr;             // the picture of the four types
  QButtonGroup* RadioButtonType = nullptr;  // Hollow, Principal, Quadrant, Shaded (0..3)
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText5 = nullptr;
  QLabel* StaticText6 = nullptr;
  QLineEdit* TextField1 = nullptr;     // first atom of the run
  QLineEdit* TextField2 = nullptr;     // last atom of the run
  QPushButton* PushButton1 = nullptr;  // "Change"
  QPushButton* PushButton2 = nullptr;  // "Close"
  QLabel* StaticText2 = nullptr;       // how to name atoms, and the atom count
  QCheckBox* CheckBox1 = nullptr;      // solid colour with black lines

  /// The type button of index 0..3.
  QRadioButton* typeButton(int index) const;

  void PushButton1_Pressed();
  void PushButton2_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;

 private:
  /// The style digit of the type button that is on (0 when none is).
  int styleDigit() const;
  /// The colour index of the colour button that is on (0 when none is).
  int colourIndex() const;
};

#pragma once
// The Adjust dialog: the ellipsoid, overall and hydrogen scale factors and the stereo rotation in
// four fields (stored by Adjust and Close), and the line thickness, the plot window size and the
// picture size factor, which take effect as soon as they are chosen. Every value lives in the
// model; the dialog keeps none of its own.

#include "windows/common/framework.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class WindowAdjust : public kelvaro::SharedWindow<WindowAdjust> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Adjust;
  WindowAdjust();

  QLabel* StaticText2 = nullptr;  // the enclosed-probability table
  QLabel* StaticText5 = nullptr;
  QLabel* StaticText6 = nullptr;
  QLineEdit* TextField1 = nullptr;     // ellipsoid scale factor
  QLineEdit* TextField2 = nullptr;     // overall scale factor
  QPushButton* PushButton1 = nullptr;  // "Adjust"
  QPushButton* PushButton2 = nullptr;  // "Default"
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText3 = nullptr;
  QPushButton* PushButton3 = nullptr;  // "Close"
  QLabel* StaticText8 = nullptr;
  QLineEdit* TextField4 = nullptr;  // hydrogen scale factor
  QLabel* StaticText9 = nullptr;
  QLabel* StaticText10 = nullptr;
  QLineEdit* TextField5 = nullptr;  // stereo rotation in degrees
  QLabel* StaticText11 = nullptr;
  QLabel* StaticText12 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QButtonGroup* RadioButton1 = nullptr;  // line thickness, members 0 to 4
  QLabel* Label2 = nullptr;
  QComboBox* PopupMenu1 = nullptr;  // plot window size
  QGroupBox* GroupBox4 = nullptr;
  QButtonGroup* RadioButton4 = nullptr;  // saving size, members 0 to 5
  QLabel* Label8 = nullptr;

  /// The member `index` of a radio set.
  QRadioButton* member(QButtonGroup* set, int index) const;

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  void RadioButton1_ValueChanged(int index);
  void PopupMenu1_SelectionChanged();
  void RadioButton4_ValueChanged(int index);

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;

 private:
  /// Stores the four fields: a scale factor of 0 or less becomes its default, a stereo rotation
  /// of 0 becomes 1; the fields keep what was typed.
  void storeFields();
  void showFields();
  /// Selects the member whose value is `value` exactly, or none.
  static void selectMember(QButtonGroup* set, const float* values, int count, float value);
};

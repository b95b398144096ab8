#pragma once
// Orient by Vectors: sets the view from two vectors between atom positions, the first
// horizontal, the plane of the two parallel or perpendicular to the screen. Opened from the
// Orient window, beside it; OK sets the frame, redraws the views and closes.

#include "windows/common/framework.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class WindowVector : public kelvaro::SharedWindow<WindowVector> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Vector;
  WindowVector();

  QLabel* StaticText2 = nullptr;
  QLabel* StaticText3 = nullptr;  // the table of frames and examples
  QLabel* StaticText5 = nullptr;
  QLabel* StaticText6 = nullptr;
  QLineEdit* TextField1 = nullptr;  // U origin
  QLineEdit* TextField2 = nullptr;  // U terminus
  QLabel* StaticText8 = nullptr;
  QLabel* StaticText9 = nullptr;
  QLineEdit* TextField3 = nullptr;     // V origin
  QLineEdit* TextField4 = nullptr;     // V terminus
  QPushButton* PushButton1 = nullptr;  // "OK"
  QPushButton* PushButton2 = nullptr;  // "Cancel"
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // "Parallel"
  QRadioButton* RadioButton2 = nullptr;  // "Perpendicular"
  QPushButton* PushButton3 = nullptr;    // "Help"

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
};

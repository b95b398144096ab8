#pragma once
// The one-run dialog: a first and a last atom designator code, and one command on every position
// of that run: "Choose" adds them to the selected atoms, "Remove" takes them out, "Plane" lists
// their distances from the drawing plane. The run lives in Module1::ar(1), ar(2); the command word
// is taken at opening and carried on the OK button, so OK always runs the dialog's own command.

#include "windows/common/framework.h"

class QLabel;
class QLineEdit;

class WindowORG : public kelvaro::SharedWindow<WindowORG> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::ORG;

  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  QLabel* StaticText3 = nullptr;  // the atom and symmetry element counts
  QLabel* StaticText4 = nullptr;  // the prompt
  QLabel* StaticText5 = nullptr;
  QLabel* StaticText6 = nullptr;
  QLineEdit* TextField1 = nullptr;     // first code of the run
  QLineEdit* TextField2 = nullptr;     // last code of the run
  QPushButton* PushButton1 = nullptr;  // OK, captioned with the command word
  QPushButton* PushButton2 = nullptr;  // "Close"
  QPushButton* PushButton3 = nullptr;  // "Help"
  QLabel* StaticText7 = nullptr;       // the Plane hint

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
};

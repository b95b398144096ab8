#pragma once
// The origin-and-target-run dialog: an origin-run of designator codes, a target-run of atom
// numbers and a maximum distance, for the distance search. "Distances" and "Angles" list what
// the search finds; "Choose", "Remove" and "Grow" change the selected atoms with it. The runs and
// the distance live in Module1::ar and Module1::ar5. The command word is taken when the dialog
// opens, so a command word another window writes later never changes what OK does.

#include <string>

#include "windows/common/framework.h"

class QLabel;
class QLineEdit;

class WindowORGTAR : public kelvaro::SharedWindow<WindowORGTAR> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::ORGTAR;

  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  QLabel* StaticText3 = nullptr;  // the atom and symmetry element counts
  QLabel* StaticText4 = nullptr;
  QLabel* StaticText5 = nullptr;
  QLabel* StaticText6 = nullptr;
  QLineEdit* TextField1 = nullptr;  // first code of the origin-run
  QLineEdit* TextField2 = nullptr;  // last code of the origin-run
  QLabel* StaticText7 = nullptr;
  QLabel* StaticText8 = nullptr;
  QLabel* StaticText9 = nullptr;
  QLineEdit* TextField3 = nullptr;  // first atom of the target-run
  QLineEdit* TextField4 = nullptr;  // last atom of the target-run
  QLabel* StaticText10 = nullptr;
  QLineEdit* TextField5 = nullptr;  // maximum distance in Å
  QLabel* StaticText11 = nullptr;
  QPushButton* PushButton1 = nullptr;  // OK, captioned with the command word
  QPushButton* PushButton2 = nullptr;  // "Close"
  QPushButton* PushButton3 = nullptr;  // "Help"
  QLabel* Label1 = nullptr;            // the hint on the maximum distance

  /// The command this dialog runs.
  const std::string& command() const { return command_; }

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;

 private:
  std::string command_;
};

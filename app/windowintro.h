#pragma once
// The intro window, which is also the About window: the product picture, the name, a usage
// summary, the credits and the version line; OK shows the main window, Quit ends the program.
// It has no open flag and is not closed with the dialogs.

#include "windows/common/framework.h"

class QLabel;

class WindowIntro : public kelvaro::SharedWindow<WindowIntro> {
  Q_OBJECT
 public:
  kelvaro::Canvas* Canvas1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* PushButton1 = nullptr;  // OK
  QPushButton* PushButton2 = nullptr;  // Quit
  QLabel* Label7 = nullptr;            // "(keyboard = enter)"
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;

  void PushButton1_Pressed();
  void PushButton2_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
  void Event_Activated() override;
  void Event_Deactivated() override;
};

namespace Module1 {
/// Sets the version text and the web folder, fills the intro window's texts and shows it.
void about();
}  // namespace Module1

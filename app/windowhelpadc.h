#pragma once
// A fixed help page on atom designator codes and atom runs, opened by the Help buttons of the
// dialogs that take atoms. Its open flag is Module1::HelpADCopen.

#include <string>

#include "windows/common/framework.h"

class QLabel;

class WindowHelpADC : public kelvaro::SharedWindow<WindowHelpADC> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::HelpADC;

  QLabel* StaticText1 = nullptr;
  QPushButton* PushButton1 = nullptr;  // OK

  void PushButton1_Pressed();

  /// The help text, lines joined by Module1::CR.
  static std::string helpText();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
};

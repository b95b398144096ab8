#pragma once
// The key window: the legend of the plot, one sample ellipsoid per atom style code, on a canvas
// below two rows of buttons. Dragging on it turns the view like the plot canvas.

#include "windows/common/framework.h"

class QLabel;

namespace kelvaro {
class Surface;
}

class WindowKey : public kelvaro::SharedWindow<WindowKey> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Key;
  WindowKey();

  QPushButton* PushButton5 = nullptr;  // "Adjust Scale"
  QPushButton* PushButton2 = nullptr;  // "Close"
  QPushButton* PushButton1 = nullptr;  // "Key"
  QPushButton* PushButton4 = nullptr;  // "Print Key"
  QPushButton* PushButton3 = nullptr;  // "Export Key"
  QLabel* StaticText1 = nullptr;
  kelvaro::Canvas* Canvas1 = nullptr;

  void Canvas1_Paint(kelvaro::Surface& g);
  /// The drag rotation: the press is kept, the release turns the view by the drag measured on
  /// this canvas and redraws the open views.
  bool Canvas1_MouseDown(int x, int y, bool shift);
  void Canvas1_MouseUp(int x, int y);
  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  void PushButton4_Pressed();
  void PushButton5_Pressed();

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
  void Event_Resized() override;
};

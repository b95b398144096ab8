#pragma once
// The Orient window: turns the view by a typed angle about a screen axis, by dragging on its stick
// preview, onto the best plane of the selected atoms, or to two vectors (Orient by Vectors), and
// sets the drawing origin. The view lives in the model (reference vectors, drawing origin); the
// window keeps only its controls, which the preview reads for its two options.

#include "windows/common/framework.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace kelvaro {
class Surface;
}

class WindowOrient : public kelvaro::SharedWindow<WindowOrient> {
  Q_OBJECT
 public:
  static constexpr kelvaro::Slot slot = kelvaro::Slot::Orient;
  WindowOrient();

  QLabel* StaticText1 = nullptr;
  QPushButton* PushButton1 = nullptr;  // "Rotate"
  QPushButton* PushButton2 = nullptr;  // "Close"
  QCheckBox* CheckBox1 = nullptr;      // cell vectors a, b, c at the origin
  QGroupBox* GroupBox2 = nullptr;      // "Rotation Axis"
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  kelvaro::Canvas* Canvas1 = nullptr;
  QLabel* StaticText3 = nullptr;
  QCheckBox* CheckBox2 = nullptr;      // "Label atoms"
  QPushButton* PushButton3 = nullptr;  // "Best Plane"
  QPushButton* PushButton4 = nullptr;  // "Vectors"
  QGroupBox* GroupBox1 = nullptr;      // "Degrees"
  QLineEdit* TextField1 = nullptr;     // the rotation angle in degrees
  QGroupBox* GroupBox3 = nullptr;      // "Origin Atom"
  QLineEdit* TextField2 = nullptr;     // the origin atom: a designator code, or 0 for the centroid
  QToolButton* PopupArrow1 = nullptr;  // flips the sign of the angle
  QLabel* StaticText4 = nullptr;
  QCheckBox* CheckBox3 = nullptr;  // "Autoscale"
  QLabel* StaticText5 = nullptr;

  /// The arrow's facing direction: 0 at opening, flipped by every press.
  int arrowDirection() const { return arrowDirection_; }

  void PushButton1_Pressed();
  void PushButton2_Pressed();
  void PushButton3_Pressed();
  void PushButton4_Pressed();
  void CheckBox1_ValueChanged();
  void CheckBox2_ValueChanged();
  void CheckBox3_ValueChanged();
  bool PopupArrow1_MouseDown();
  bool Canvas1_MouseDown(int x, int y, bool shift);
  void Canvas1_MouseUp(int x, int y);
  void Canvas1_Paint(kelvaro::Surface& g);

 protected:
  void CreateControls() override;
  void Event_Opening() override;
  void Event_Closing() override;
  void Event_Resized() override;

 private:
  /// The drawing origin from the origin atom field.
  void applyOrigin();
  int arrowDirection_ = 0;
};

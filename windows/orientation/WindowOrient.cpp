/*
 * Builds the Orient window's controls and passes each press, toggle and canvas event on to
 * Module1, which holds the view; the window itself keeps only the arrow's direction. Several
 * handlers first push the origin atom field into the model through applyOrigin, then ask every
 * open view to redraw. Opening marks the window open and closes the graph window. Closing closes
 * Orient by Vectors if it is open, then clears the flag. The preview canvas paints the stick
 * drawing and hands mouse presses and releases to the drag-rotation code.
 */
#include "windows/orientation/WindowOrient.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <cfloat>

#include "model/module1.h"
#include "model/orientation.h"
#include "model/shell.h"
#include "model/text.h"
#include "render/rotation.h"
#include "render/stick.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/orientation/WindowVector.h"
#include "windows/orientation/controls.h"
#include "windows/plot/dragrotation.h"

using kelvaro::inside;
using kelvaro::KWindow;
using kelvaro::makeButton;
using kelvaro::makeCheckBox;
using kelvaro::makeGroupBox;
using kelvaro::makeLabel;
using kelvaro::makeRadioButton;
using kelvaro::makeTextField;
using kelvaro::Slot;
using kelvaro::textTopLeft;

namespace {

// The controls take the top of the window; the preview fills the rest.
constexpr int canvasTop = 110;

// The size is set in pixels, so these hint labels stay at 10 pixels whatever the window's point
// size is.
void smallType(QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(10);
  w->setFont(f);
}

}  // namespace

WindowOrient::WindowOrient() {
  setDesign("Orient", 800, 600, true, true, true);
  // The small minimum and very large maximum let the user resize freely; Event_Resized then refits
  // the canvas.
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
}

void WindowOrient::CreateControls() {
  StaticText1 =
      makeLabel(this, "StaticText1",
                "You are looking down the screen z-axis, with the screen x-axis horizontal "
                "and the screen y-axis vertical.",
                {14, 33, 700, 19}, textTopLeft);
  PushButton1 = makeButton(this, "PushButton1", "Rotate", {568, 68, 69, 20});
  // Rotate is the default button, which the hint under the Degrees field relies on when it says to
  // hold down Return to spin.
  PushButton1->setDefault(true);
  PushButton2 = makeButton(this, "PushButton2", "Close", {716, 68, 69, 20});
  CheckBox1 = makeCheckBox(this, "CheckBox1", "Show unit cell vectors a, b, c at origin.",
                           {325, 6, 280, 20});
  // Children of a group box stand at their window position less the box's corner.
  GroupBox2 = makeGroupBox(this, "GroupBox2", "Rotation Axis", {155, 53, 289, 42});
  RadioButton3 = makeRadioButton(GroupBox2, "RadioButton3", "x-rotation",
                                 inside(GroupBox2, {160, 70, 93, 20}));
  RadioButton4 = makeRadioButton(GroupBox2, "RadioButton4", "y-rotation",
                                 inside(GroupBox2, {255, 70, 91, 20}));
  RadioButton5 = makeRadioButton(GroupBox2, "RadioButton5", "z-rotation",
                                 inside(GroupBox2, {347, 70, 93, 20}));
  // PushButton1_Pressed maps x to 1, y to 2 and anything else to 3, so one member must start
  // checked.
  RadioButton3->setChecked(true);

  // The canvas starts at the design size, 600 - 110 = 490 pixels high; Event_Resized recomputes it
  // from the real window size.
  Canvas1 = kelvaro::makeViewCanvas(this, QRect(0, canvasTop, 800, 600 - canvasTop),
                                    [this](kelvaro::Surface& g) { Canvas1_Paint(g); });
  kelvaro::routeToHandlers(*Canvas1, this);

  StaticText3 =
      makeLabel(this, "StaticText3", "(0 for center of gravity.)", {15, 94, 123, 17}, textTopLeft);
  smallType(StaticText3);
  CheckBox2 = makeCheckBox(this, "CheckBox2", "Label atoms", {208, 6, 112, 20});
  PushButton3 = makeButton(this, "PushButton3", "Best Plane", {16, 5, 86, 20});
  PushButton4 = makeButton(this, "PushButton4", "Vectors", {117, 5, 80, 20});
  GroupBox1 = makeGroupBox(this, "GroupBox1", "Degrees", {455, 53, 87, 42});
  TextField1 = makeTextField(GroupBox1, "TextField1", inside(GroupBox1, {458, 70, 79, 20}), "0");
  GroupBox3 = makeGroupBox(this, "GroupBox3", "Origin Atom", {14, 53, 119, 42});
  TextField2 = makeTextField(GroupBox3, "TextField2", inside(GroupBox3, {20, 70, 108, 20}), "0");

  // The arrow is built by hand rather than through a make helper; NoFocus keeps it out of the Tab
  // chain, and it starts pointing up to match arrowDirection_ 0.
  PopupArrow1 = new QToolButton(this);
  PopupArrow1->setObjectName("PopupArrow1");
  PopupArrow1->setGeometry(549, 75, 10, 10);
  PopupArrow1->setArrowType(Qt::UpArrow);
  PopupArrow1->setAutoRaise(true);
  PopupArrow1->setFocusPolicy(Qt::NoFocus);

  StaticText4 = makeLabel(this, "StaticText4", "(Try 5 or 10 and hold down return key to spin.)",
                          {458, 94, 256, 17}, textTopLeft);
  smallType(StaticText4);
  CheckBox3 = makeCheckBox(this, "CheckBox3", "Autoscale", {610, 6, 101, 20});
  StaticText5 = makeLabel(this, "StaticText5", "(You can also drag or shift-drag to rotate.)",
                          {162, 94, 274, 17}, textTopLeft);
  smallType(StaticText5);
  for (QLabel* l : {StaticText1, StaticText3, StaticText4, StaticText5}) l->setWordWrap(true);
  // All three boxes are checked before their toggled handlers are connected below, so these
  // starting states run no handlers.
  for (QCheckBox* b : {CheckBox1, CheckBox2, CheckBox3}) b->setChecked(true);

  QWidget* order[] = {PushButton3,  PushButton4, CheckBox2,    CheckBox1,
                      CheckBox3,    TextField2,  RadioButton3, RadioButton4,
                      RadioButton5, TextField1,  PushButton1,  PushButton2};
  // Each pass links element i-1 to element i, so the array's order is the Tab order.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  KWindow::connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  KWindow::connectPressed(PushButton4, [this] { PushButton4_Pressed(); });
  // Connects one check box's toggled signal to a member handler given as a pointer, run through
  // kelvaro::guarded, so the three boxes share the same wiring.
  auto changed = [this](QCheckBox* box, void (WindowOrient::*handler)()) {
    connect(box, &QCheckBox::toggled, this,
            [this, handler] { kelvaro::guarded([this, handler] { (this->*handler)(); }); });
  };
  changed(CheckBox1, &WindowOrient::CheckBox1_ValueChanged);
  changed(CheckBox2, &WindowOrient::CheckBox2_ValueChanged);
  changed(CheckBox3, &WindowOrient::CheckBox3_ValueChanged);
  connect(PopupArrow1, &QToolButton::pressed, this,
          [this] { kelvaro::guarded([this] { PopupArrow1_MouseDown(); }); });
}

void WindowOrient::Event_Opening() {
  Module1::orientopen = true;
  // An open graph window is closed whenever Orient opens.
  if (Module1::graphopen) kelvaro::closeWindow(Slot::Graph);
  kelvaro::placeCascade(*this, kelvaro::mainWindow());
}

void WindowOrient::Event_Closing() {
  // Orient by Vectors is placed beside this window, so it is closed along with it.
  if (Module1::Vectoropen) WindowVector::Close();
  Module1::orientopen = false;
}

void WindowOrient::Event_Resized() {
  // The window can be shorter than canvasTop (its minimum height is 64), so the height is clamped:
  // 64 - 110 = -46 becomes 0.
  Canvas1->setGeometry(0, canvasTop, width(), std::max(0, height() - canvasTop));
  Canvas1->update();
}

// The field is cut toward zero into a code; 0 stands for the centre of gravity, as the label under
// the field says.
void WindowOrient::applyOrigin() { Module1::origin(kelvaro::fieldCode(TextField2)); }

void WindowOrient::PushButton1_Pressed() {
  applyOrigin();
  // Neither x nor y checked means z, so axis is always 1, 2 or 3.
  const std::int64_t axis = RadioButton3->isChecked() ? 1 : RadioButton4->isChecked() ? 2 : 3;
  Module1::rotate(axis, Module1::typedangle(kelvaro::fieldValue(TextField1)));
  Module1::redrawOpenViews();
}

void WindowOrient::PushButton2_Pressed() { close(); }

void WindowOrient::PushButton3_Pressed() {
  // Best Plane reads the origin field directly, without applyOrigin, so the drawing origin itself
  // is not set here.
  Module1::bestplane(kelvaro::fieldCode(TextField2));
  Module1::redrawOpenViews();
}

void WindowOrient::PushButton4_Pressed() {
  applyOrigin();
  // The origin stands as typed whatever the dialog then does: the views show it at once.
  Module1::redrawOpenViews();
  WindowVector::Show();
}

void WindowOrient::CheckBox1_ValueChanged() {
  applyOrigin();
  // The plot's and the key's perspective stand at the origin too: every open view shows it.
  Module1::redrawOpenViews();
}

// Label atoms needs the same work as the cell-vector box: set the origin and redraw every view.
void WindowOrient::CheckBox2_ValueChanged() { CheckBox1_ValueChanged(); }

void WindowOrient::CheckBox3_ValueChanged() {
  // Unchecked, the preview keeps the scale the last drawing fitted.
  Module1::autoscale = 0;
  // Only turning autoscale on repaints the preview; turning it off leaves the current drawing as
  // it is.
  if (CheckBox3->isChecked()) {
    Module1::autoscale = 1;
    Canvas1->update();
  }
}

bool WindowOrient::PopupArrow1_MouseDown() {
  // Toggles between 0 and 1, so two presses bring the arrow back to up.
  arrowDirection_ = arrowDirection_ == 0 ? 1 : 0;
  PopupArrow1->setArrowType(arrowDirection_ == 0 ? Qt::UpArrow : Qt::DownArrow);
  update();
  // The arrow only marks the flip; Rotate reads the sign of the number in the field.
  double negated = -kelvaro::fieldValue(TextField1);
  // -0.0 compares equal to 0, so a field holding "0" negates to -0 and is reset here to plain 0.
  if (negated == 0) negated = 0;  // no "-0"
  // Clamping keeps the cast to float in range: a field of 1e40 negates to -1e40 and is stored as
  // -FLT_MAX.
  negated = std::clamp(negated, -double(FLT_MAX), double(FLT_MAX));
  TextField1->setText(QString::fromStdString(kelvaro::plain(static_cast<float>(negated))));
  return false;
}

bool WindowOrient::Canvas1_MouseDown(int x, int y, bool shift) {
  return kelvaro::dragPress(x, y, shift);
}

void WindowOrient::Canvas1_MouseUp(int x, int y) {
  // The release gets the canvas size along with the point, which the press does not.
  kelvaro::dragRelease(x, y, Canvas1->width(), Canvas1->height());
}

// The preview is the model's stick drawing, painted whenever the canvas repaints.
void WindowOrient::Canvas1_Paint(kelvaro::Surface& g) { Module1::stick(g); }

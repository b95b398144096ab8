#include "windows/plot/WindowKey.h"

#include <QLabel>

#include "model/module1.h"
#include "model/shell.h"
#include "render/export.h"
#include "render/key.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/plot/WindowAdjust.h"
#include "windows/plot/dragrotation.h"

using kelvaro::Anchors;
using kelvaro::KWindow;

namespace {

constexpr int canvasTop = 85;
// From this width on the hint stands beside the first row of buttons.
constexpr int wideWidth = 501;

}  // namespace

WindowKey::WindowKey() {
  setDesign("Key", 256, 600, true, true, true);
  setMinimumSize(256, 64);
  setMaximumSize(32000, 32000);
}

void WindowKey::CreateControls() {
  PushButton5 = kelvaro::makeButton(this, "PushButton5", "Adjust Scale", {9, 6, 95, 20});
  PushButton2 = kelvaro::makeButton(this, "PushButton2", "Close", {115, 6, 58, 20});
  PushButton1 = kelvaro::makeButton(this, "PushButton1", "Key", {183, 6, 65, 20});
  PushButton4 = kelvaro::makeButton(this, "PushButton4", "Print Key", {9, 35, 101, 20});
  PushButton3 = kelvaro::makeButton(this, "PushButton3", "Export Key", {138, 35, 110, 20});
  for (QPushButton* b : {PushButton5, PushButton2, PushButton1, PushButton4, PushButton3})
    anchors.add(b, Anchors::Right | Anchors::Top);
  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  KWindow::connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  KWindow::connectPressed(PushButton4, [this] { PushButton4_Pressed(); });
  KWindow::connectPressed(PushButton5, [this] { PushButton5_Pressed(); });
  PushButton1->setDefault(true);

  StaticText1 = kelvaro::makeLabel(this, "StaticText1", "Drag or shift-drag or Orient to rotate.",
                                   {5, 62, 247, 20});
  anchors.add(StaticText1, Anchors::Left | Anchors::Top);

  // The canvas fills the window below the buttons, so no part of the key lies below its bottom
  // edge (a 532-pixel canvas would reach 17 pixels past a 600-pixel window).
  Canvas1 = kelvaro::makeViewCanvas(this, QRect(0, canvasTop, 256, 600 - canvasTop),
                                    [this](kelvaro::Surface& g) { Canvas1_Paint(g); });
  kelvaro::routeToHandlers(*Canvas1, this);
  anchors.add(Canvas1, Anchors::Left | Anchors::Right | Anchors::Top);
}

void WindowKey::Event_Opening() {
  Module1::keyopen = true;
  kelvaro::placeBeside(*this, kelvaro::mainWindow(), 0);
}

void WindowKey::Event_Closing() { Module1::keyopen = false; }

void WindowKey::Event_Resized() {
  const int w = width(), h = height();
  // Below 85 pixels of height the canvas has none left.
  Canvas1->setGeometry(0, canvasTop, w, std::max(0, h - canvasTop));
  StaticText1->move(5, w >= wideWidth ? 6 : 62);
}

void WindowKey::Canvas1_Paint(kelvaro::Surface& g) {
  // A message raised while painting waits until the paint is over.
  g.setPenSize(Module1::scal3);
  Module1::key(g);
}

bool WindowKey::Canvas1_MouseDown(int x, int y, bool shift) {
  return kelvaro::dragPress(x, y, shift);
}

void WindowKey::Canvas1_MouseUp(int x, int y) {
  kelvaro::dragRelease(x, y, Canvas1->width(), Canvas1->height());
}

void WindowKey::PushButton1_Pressed() { Module1::redrawOpenViews(); }

void WindowKey::PushButton2_Pressed() { close(); }

void WindowKey::PushButton3_Pressed() { Module1::saveplot(0); }

void WindowKey::PushButton4_Pressed() {
  Module1::print(0);
  Module1::redrawOpenViews();
}

void WindowKey::PushButton5_Pressed() { WindowAdjust::Show(); }

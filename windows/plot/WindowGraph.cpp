#include "windows/plot/WindowGraph.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

#include "model/module1.h"
#include "platform/guard.h"
#include "platform/qpainter_surface.h"
#include "render/export.h"
#include "render/plot.h"
#include "windows/common/controls.h"
#include "windows/common/mainwindow.h"
#include "windows/common/pictures.h"
#include "windows/plot/WindowAdjust.h"
#include "windows/plot/dragrotation.h"

using kelvaro::Anchors;
using kelvaro::KWindow;

namespace {

// Toolbar rows: the buttons beside the check boxes while the window is wider than this, below
// them otherwise.
constexpr int oneRowWidth = 749;

}  // namespace

WindowGraph::WindowGraph() {
  setDesign("Graph", 800, 600, true, true, true);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
}

void WindowGraph::CreateControls() {
  Canvas1 = kelvaro::makeViewCanvas(this, QRect(0, 40, 800, 560),
                                    [this](kelvaro::Surface& g) { Canvas1_Paint(g); });
  // The plot is drawn into a picture kept with the window; a repaint that only exposes the
  // canvas again (uncovered, moved, a box closed over it) shows that picture.
  Canvas1->paint = [this](QPainter& p) { paintCanvas(p); };
  // The kept picture is opaque and fills the canvas, and so does the backdrop when it shows:
  // neither the canvas's background nor the backdrop under the picture would ever be seen.
  Canvas1->paintCovers = [this] { return !CheckBox5->isChecked(); };
  Canvas1->setAttribute(Qt::WA_OpaquePaintEvent);
  kelvaro::routeToHandlers(*Canvas1, this);
  Canvas1->backdrop = GeoWallAlignmentImage();
  anchors.add(Canvas1, Anchors::Left | Anchors::Right | Anchors::Top);

  auto box = [this](const char* name, const char* caption, int left, int top, int width) {
    QCheckBox* b = kelvaro::makeCheckBox(this, name, caption, {left, top, width, 20});
    anchors.add(b, Anchors::Left | Anchors::Top);
    // An option changes only this picture; the key and Orient canvases are not redrawn.
    connect(b, &QCheckBox::toggled, this, [this] { redrawCanvas(); });
    return b;
  };
  CheckBox1 = box("CheckBox1", "Name", 6, 0, 79);
  CheckBox4 = box("CheckBox4", "Code", 6, 18, 79);
  CheckBox2 = box("CheckBox2", "Perspective", 89, 0, 108);
  CheckBox3 = box("CheckBox3", "Stereo pair", 204, 0, 99);
  CheckBox5 = box("CheckBox5", "", 300, 0, 19);
  CheckBox5->setToolTip("Stereo alignment picture");

  StaticText1 = kelvaro::makeLabel(this, "StaticText1", "Drag or shift-drag or Orient to rotate.",
                                   {91, 20, 286, 20});
  anchors.add(StaticText1, Anchors::Left | Anchors::Top);

  PushButton5 = kelvaro::makeButton(this, "PushButton5", "Adjust Scale", {334, 4, 95, 20});
  PushButton4 = kelvaro::makeButton(this, "PushButton4", "Print Picture", {435, 4, 101, 20});
  PushButton3 = kelvaro::makeButton(this, "PushButton3", "Export Picture", {542, 4, 110, 20});
  PushButton2 = kelvaro::makeButton(this, "PushButton2", "Close", {661, 4, 58, 20});
  PushButton1 = kelvaro::makeButton(this, "PushButton1", "Graph", {728, 4, 65, 20});
  for (QPushButton* b : {PushButton5, PushButton4, PushButton3, PushButton2, PushButton1})
    anchors.add(b, Anchors::Right | Anchors::Top);
  KWindow::connectPressed(PushButton1, [this] { PushButton1_Pressed(); });
  KWindow::connectPressed(PushButton2, [this] { PushButton2_Pressed(); });
  KWindow::connectPressed(PushButton3, [this] { PushButton3_Pressed(); });
  KWindow::connectPressed(PushButton4, [this] { PushButton4_Pressed(); });
  KWindow::connectPressed(PushButton5, [this] { PushButton5_Pressed(); });
  PushButton1->setDefault(true);
}

void WindowGraph::Event_Opening() {
  Module1::graphopen = true;
  kelvaro::placeCascade(*this, kelvaro::mainWindow());
  Module1::graphsize();
}

void WindowGraph::Event_Closing() { Module1::graphopen = false; }

void WindowGraph::Event_Resized() {
  const int w = width(), h = height();
  // With the design size the design layout stays until the window's size first changes.
  if (!resized_ && w == 800 && h == 600) return;
  resized_ = true;
  const bool oneRow = w > oneRowWidth;
  const int canvasTop = oneRow ? 39 : 64;
  Canvas1->setGeometry(0, canvasTop, w, std::max(0, h - canvasTop));
  const int buttonTop = oneRow ? 2 : 23;
  for (QPushButton* b : {PushButton5, PushButton4, PushButton3, PushButton2, PushButton1})
    b->move(b->x(), buttonTop);
  StaticText1->move(StaticText1->x(), oneRow ? 20 : 45);
}

kelvaro::PlotOptions WindowGraph::options() const {
  return {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked(),
          CheckBox4->isChecked()};
}

void WindowGraph::Canvas1_Paint(kelvaro::Surface& g) {
  // The alignment picture is the canvas's backdrop: with the box checked nothing covers it.
  if (CheckBox5->isChecked()) return;
  // A message raised while painting waits until the paint is over.
  g.setPenSize(Module1::scal3);
  Module1::graph(g);
}

bool WindowGraph::Canvas1_MouseDown(int x, int y, bool shift) {
  return kelvaro::dragPress(x, y, shift);
}

void WindowGraph::Canvas1_MouseUp(int x, int y) {
  kelvaro::dragRelease(x, y, Canvas1->width(), Canvas1->height());
}

void WindowGraph::paintCanvas(QPainter& p) {
  // The alignment picture is the canvas's backdrop: with the box checked nothing covers it.
  if (CheckBox5->isChecked()) return;
  const QSize size = Canvas1->size();
  if (size.isEmpty()) return;
  const std::uint64_t request = kelvaro::drawingRequestCount();
  const std::uint64_t commands = kelvaro::commandCount();
  // The picture has the screen's own pixels, so that a screen of several pixels a unit shows
  // the plot as sharp as painting on the canvas would.
  const qreal ratio = Canvas1->devicePixelRatioF();
  const QSize pixels = (QSizeF(size) * ratio).toSize();
  if (!pictureValid_ || picture_.size() != pixels || picture_.devicePixelRatio() != ratio ||
      pictureRequest_ != request || pictureCommands_ != commands || picturePen_ != Module1::scal3) {
    pictureValid_ = false;
    // The picture of the last drawing is drawn over when the size holds: the plot clears it to
    // white first, and a new picture of that size would cost its allocation again.
    if (picture_.size() != pixels) picture_ = QImage(pixels, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    {
      QPainter painter(&picture_);
      kelvaro::QPainterSurface surface(painter, size.width(), size.height());
      Canvas1_Paint(surface);
    }
    pictureValid_ = true;
    pictureRequest_ = request;
    pictureCommands_ = commands;
    picturePen_ = Module1::scal3;
  }
  p.drawImage(0, 0, picture_);
}

void WindowGraph::redrawCanvas() {
  pictureValid_ = false;
  Canvas1->update();
}

void WindowGraph::PushButton1_Pressed() { redrawCanvas(); }

void WindowGraph::PushButton2_Pressed() { close(); }

void WindowGraph::PushButton3_Pressed() { Module1::saveplot(1); }

void WindowGraph::PushButton4_Pressed() {
  Module1::print(1);
  Canvas1->update();
}

void WindowGraph::PushButton5_Pressed() { WindowAdjust::Show(); }

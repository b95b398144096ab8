#include "windows/plot/dragrotation.h"

#include <QMouseEvent>

#include "model/module1.h"
#include "model/shell.h"
#include "platform/qpainter_surface.h"
#include "render/rotation.h"
#include "windows/common/framework.h"

namespace kelvaro {

namespace {

constexpr double pi = 3.141592653589793;

// A drag of `distance` pixels across a canvas `size` pixels long, in radians; a full length is a
// quarter turn.
void turn(std::int64_t axis, std::int64_t distance, int size) {
  // A canvas of no size has nothing to measure the drag against: no turn, rather than an infinite
  // angle that would leave the reference vectors NaN (and saved so).
  if (size <= 0) return;
  Module1::rotate(axis, static_cast<float>(double(distance) / double(size) * pi * 0.5));
}

}  // namespace

bool dragPress(int x, int y, bool shift) {
  Module1::downx = x;
  Module1::downy = y;
  Module1::downz = shift;
  return true;
}

void dragRelease(int x, int y, int width, int height) {
  using Module1::downx;
  using Module1::downy;
  if (!Module1::downz) {
    if (x != downx) turn(2, x - downx, width);
    if (y != downy) turn(1, downy - y, height);
  } else {
    // Both turns are about the screen normal; each takes the sense that makes a pointer circling
    // the canvas centre clockwise turn the view the same way in every half.
    turn(3, y + downy < height ? x - downx : downx - x, width);
    turn(3, x + downx < width ? downy - y : y - downy, height);
  }
  Module1::redrawOpenViews();
}

void routeMouse(Canvas& canvas, std::function<bool(int, int, bool)> down,
                std::function<void(int, int)> up) {
  canvas.mouseDown = [down = std::move(down)](QMouseEvent& e) {
    const QPoint p = e.position().toPoint();
    return down(p.x(), p.y(), (e.modifiers() & Qt::ShiftModifier) != 0);
  };
  canvas.mouseUp = [up = std::move(up)](QMouseEvent& e) {
    const QPoint p = e.position().toPoint();
    up(p.x(), p.y());
  };
}

void attachDragRotation(Canvas& canvas) {
  Canvas* c = &canvas;
  routeMouse(canvas, &dragPress, [c](int x, int y) { dragRelease(x, y, c->width(), c->height()); });
}

Canvas* makeViewCanvas(QWidget* parent, QRect geometry, std::function<void(Surface&)> paint) {
  auto* canvas = new Canvas(parent);
  canvas->setObjectName("Canvas1");
  canvas->setGeometry(geometry);
  canvas->setFocusPolicy(Qt::NoFocus);
  canvas->paint = [canvas, draw = std::move(paint)](QPainter& p) {
    QPainterSurface surface(p, canvas->width(), canvas->height());
    draw(surface);
  };
  attachDragRotation(*canvas);
  return canvas;
}

}  // namespace kelvaro

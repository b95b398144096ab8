#pragma once
// Turning the view by dragging on a drawing canvas (the plot, the key and the Orient canvases).
// A plain drag turns about the screen's vertical (horizontal motion) and horizontal axis (vertical
// motion), a shift-drag about the axis perpendicular to the screen; a drag across the whole
// canvas is a quarter turn. The turn is made once, at the release, and every open view is then
// redrawn.

#include <QRect>
#include <functional>

class QWidget;

namespace kelvaro {

class Canvas;
class Surface;

/// The press: keeps its position and the shift state in Module1::downx, downy and downz. Always
/// takes the press, so the release comes back to the same canvas.
bool dragPress(int x, int y, bool shift);

/// The release at (x, y) on a canvas of `width` x `height` pixels: the turns, then the repaint of
/// the open views. A canvas without width or height turns nothing in that direction.
void dragRelease(int x, int y, int width, int height);

/// Sends the presses and releases of `canvas`, in its own coordinates, to `down` (x, y and the
/// shift state at the press; true takes the press, so the release comes back) and `up` (x, y).
void routeMouse(Canvas& canvas, std::function<bool(int, int, bool)> down,
                std::function<void(int, int)> up);

/// Lets `canvas` turn the view by dragging.
void attachDragRotation(Canvas& canvas);

/// Sends the presses and releases of `canvas` to the window's own Canvas1_MouseDown and
/// Canvas1_MouseUp handlers.
template <class W>
void routeToHandlers(Canvas& canvas, W* window) {
  routeMouse(
      canvas, [window](int x, int y, bool shift) { return window->Canvas1_MouseDown(x, y, shift); },
      [window](int x, int y) { window->Canvas1_MouseUp(x, y); });
}

/// A view canvas named "Canvas1" at `geometry` in `parent`: it takes no keyboard focus, paints by
/// handing `paint` a drawing surface of its own size, and turns the view when dragged.
Canvas* makeViewCanvas(QWidget* parent, QRect geometry, std::function<void(Surface&)> paint);

}  // namespace kelvaro

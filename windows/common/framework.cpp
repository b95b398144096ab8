/*
 * Runs the life of every window other than the main one. `KWindow::open` builds the controls and
 * runs the opening, each guarded, then shows the window. Its close handler runs the closing once,
 * calls `detach` and deletes the widget later. Return and Escape, activation and resizing are
 * turned into its virtual events. `Anchors` keeps each control's design rectangle and recomputes
 * it from the window's growth on every resize, before `Event_Resized` runs. `Canvas` hands
 * painting and mouse presses to `std::function` hooks. A fixed array indexed by `Slot` holds each
 * installed class's `ref`/`live` functions; through it the shell shows and closes windows, presses
 * their buttons and repaints canvases, while `openFlag` maps slots to `Module1`'s flags.
 */
#include "windows/common/framework.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <array>

#include "model/module1.h"
#include "platform/guard.h"

namespace kelvaro {

// ---- Anchors ----

void Anchors::add(QWidget* w, int edges) { entries_.push_back({w, w->geometry(), edges}); }

// Growth is measured against the design size, not the previous size. Example: design 900 wide, now
// 1000, so `dw` = 100. A control anchored Left|Right widens by 100, one anchored Right only moves
// 100 to the right, and one anchored Left only stays put. Shrinking gives negative deltas the same
// way.
void Anchors::apply(QSize now) const {
  const int dw = now.width() - design_.width();
  const int dh = now.height() - design_.height();
  for (const Entry& e : entries_) {
    // The `QPointer` turns null once its widget is deleted, so a control destroyed since it was
    // anchored is skipped rather than touched.
    if (!e.widget) continue;
    QRect r = e.design;
    if ((e.edges & Right) != 0) {
      if ((e.edges & Left) != 0)
        r.setWidth(e.design.width() + dw);
      else
        r.moveLeft(e.design.left() + dw);
    }
    if ((e.edges & Bottom) != 0) {
      if ((e.edges & Top) != 0)
        r.setHeight(e.design.height() + dh);
      else
        r.moveTop(e.design.top() + dh);
    }
    e.widget->setGeometry(r);
  }
}

// ---- KWindow ----

KWindow::KWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

KWindow::~KWindow() {
  // Covers a window deleted without passing through `closeEvent`, so the shared instance is still
  // forgotten.
  if (detach) detach();
}

void KWindow::setDesign(const QString& title, int width, int height, bool resizable, bool minimize,
                        bool maximize) {
  setWindowTitle(title);
  // `CustomizeWindowHint` keeps only the title-bar buttons named here. Minimize and maximize
  // appear only when asked for.
  Qt::WindowFlags flags =
      Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
  if (minimize) flags |= Qt::WindowMinimizeButtonHint;
  if (maximize) flags |= Qt::WindowMaximizeButtonHint;
  setWindowFlags(flags);
  resize(width, height);
  // A fixed size also blocks user resizing, so `anchors.apply` then only ever sees the design
  // size.
  if (!resizable) setFixedSize(width, height);
  anchors.setDesignSize(QSize(width, height));
}

void KWindow::open() {
  // Controls must exist before the opening fills them. `opened_` is set only afterwards, so
  // activation and resize events arriving during construction do not reach the window's handlers.
  guarded([&] { CreateControls(); });
  guarded([&] { Event_Opening(); });
  opened_ = true;
  // The opening may have closed the window. It is then not shown, because it is already scheduled
  // for deletion.
  if (!closing_) {
    show();
    raise();
    activateWindow();
  }
}

void KWindow::bringToFront() {
  if (!closing_) raiseWindow(*this);
}

QPushButton* KWindow::defaultButton() const {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->isDefault()) return b;
  return nullptr;
}

void KWindow::connectPressed(QPushButton* button, std::function<void()> handler) {
  // Without auto-default, focusing this button does not make it the Return target, so Return
  // reaches only a button explicitly set as default.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, button, [h = std::move(handler)] { guarded(h); });
}

void KWindow::closeEvent(QCloseEvent* event) {
  // A second close request while closing, or after it, is accepted without running the closing
  // again.
  if (closing_) {
    event->accept();
    return;
  }
  closing_ = true;
  guarded([&] { Event_Closing(); });
  // `detach` is cleared after its call, so the destructor does not run it a second time.
  if (detach) {
    detach();
    detach = nullptr;
  }
  event->accept();
  deleteLater();
}

void KWindow::keyPressEvent(QKeyEvent* event) {
  QPushButton* target = nullptr;
  // Return and keypad Enter map to the default button, and Escape to the cancel button. An
  // unmatched, hidden or disabled target lets the key go to `QWidget`'s own handling.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    target = defaultButton();
  else if (event->key() == Qt::Key_Escape)
    target = cancel_;
  if (target != nullptr && target->isVisible() && target->isEnabled()) {
    target->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void KWindow::changeEvent(QEvent* event) {
  // Activation events before the opening has finished, or after closing began, are not reported to
  // the window.
  if (event->type() == QEvent::ActivationChange && opened_ && !closing_) {
    if (isActiveWindow())
      guarded([&] { Event_Activated(); }, false);
    else
      guarded([&] { Event_Deactivated(); }, false);
  }
  QWidget::changeEvent(event);
}

void KWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Anchors are applied first, so `Event_Resized` can override any anchored geometry it sets
  // itself.
  anchors.apply(size());
  if (opened_ && !closing_) guarded([&] { Event_Resized(); }, false);
}

// ---- Canvas ----

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::paintEvent(QPaintEvent*) {
  // The paint guard lives until the end of this function, covering both the backdrop and the paint
  // hook.
  PaintGuard painting;
  QPainter p(this);
  // The backdrop is skipped when a `paint` hook exists and its `paintCovers` reports full
  // coverage. With no paint hook, the backdrop is always drawn if present.
  if (!backdrop.isNull() && !(paint && paintCovers && paintCovers()))
    p.drawPixmap(rect(), backdrop);
  if (paint) guarded([&] { paint(p); });
}

void Canvas::mousePressEvent(QMouseEvent* event) {
  // An exception thrown by `mouseDown` leaves `pressAccepted_` false, so the press is ignored and
  // its release is not passed to `mouseUp`.
  pressAccepted_ = false;
  if (mouseDown) guarded([&] { pressAccepted_ = mouseDown(*event); });
  event->setAccepted(pressAccepted_);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
  // A release reaches `mouseUp` only after an accepted press, and the flag is reset either way.
  if (pressAccepted_ && mouseUp) guarded([&] { mouseUp(*event); });
  pressAccepted_ = false;
}

// ---- Registry ----

namespace {
// The array has one entry per value up to `Download`; index 0 is never used because `Slot` starts
// at 1. `at()` throws on an index outside it.
std::array<WindowAccess, static_cast<std::size_t>(Slot::Download) + 1> registry{};

WindowAccess& accessOf(Slot slot) { return registry.at(static_cast<std::size_t>(slot)); }

std::function<void()> quitHandler;
}  // namespace

void installWindow(Slot slot, WindowAccess access) { accessOf(slot) = access; }

void uninstallWindows() { registry.fill({}); }

// A slot counts as installed when its `ref` function is set.
bool windowInstalled(Slot slot) { return accessOf(slot).ref != nullptr; }

bool& openFlag(Slot slot) {
  static bool noFlag = false;
  switch (slot) {
    case Slot::Choose:
      return Module1::chooseopen;
    case Slot::Kind:
      return Module1::kindopen;
    case Slot::Bond:
      return Module1::bondopen;
    case Slot::BondEdit:
      return Module1::bondeditopen;
    case Slot::ORG:
      return Module1::ORGopen;
    case Slot::ORGTAR:
      return Module1::ORGTARopen;
    case Slot::Cell:
      return Module1::cellopen;
    case Slot::Orient:
      return Module1::orientopen;
    case Slot::Graph:
      return Module1::graphopen;
    case Slot::Adjust:
      return Module1::adjustopen;
    case Slot::Key:
      return Module1::keyopen;
    case Slot::Dihedral:
      return Module1::dihedralopen;
    case Slot::HelpADC:
      return Module1::HelpADCopen;
    case Slot::Vector:
      return Module1::Vectoropen;
    case Slot::Thermal:
      return Module1::Thermalopen;
    case Slot::Param:
      return Module1::Paramopen;
    case Slot::Download:
      break;
  }
  // Callers may write through the returned reference (`detach` writes `false`), so the dummy is
  // reset on every call to keep reading false.
  noFlag = false;
  return noFlag;
}

QWidget* liveWindow(Slot slot) {
  const WindowAccess& a = accessOf(slot);
  return a.live != nullptr ? a.live() : nullptr;
}

QWidget* refWindow(Slot slot) {
  const WindowAccess& a = accessOf(slot);
  return a.ref != nullptr ? a.ref() : nullptr;
}

void showWindow(Slot slot) {
  // Liveness is taken before `refWindow`, which may create and open the window. A fresh window is
  // already shown by its opening, so only one that was already live is raised.
  const bool wasLive = liveWindow(slot) != nullptr;
  QWidget* w = refWindow(slot);
  if (w != nullptr && wasLive) raiseWindow(*w);
}

void closeWindow(Slot slot) {
  if (QWidget* w = liveWindow(slot)) w->close();
}

QPushButton* findButton(Slot slot, const char* objectName) {
  // `refWindow` creates the window when it is not live, so looking up a button may open a window.
  // A missing name gives a warning and nullptr.
  QWidget* w = refWindow(slot);
  if (w == nullptr) return nullptr;
  auto* b = w->findChild<QPushButton*>(QString::fromLatin1(objectName));
  if (b == nullptr) qWarning("kelvaro: no button %s in window slot %d", objectName, int(slot));
  return b;
}

bool pressButton(Slot slot, const char* objectName) {
  QPushButton* b = findButton(slot, objectName);
  if (b == nullptr) return false;
  b->click();
  return true;
}

void closeAllWindows() {
  // Slots 1..16 are closed in enum order. `Download` lies beyond `flaggedSlots` and is never
  // closed here.
  for (int i = 1; i <= flaggedSlots; ++i) {
    const auto slot = static_cast<Slot>(i);
    // Tested at its turn: an earlier closing may have closed this one already.
    if (openFlag(slot)) closeWindow(slot);
  }
}

void refreshView(Slot slot) {
  // Nothing happens while the slot's flag is clear, even if a live window exists. `update()` only
  // schedules a repaint of the child named "Canvas1", if it has one.
  if (!openFlag(slot)) return;
  newDrawingRequest();
  if (QWidget* w = liveWindow(slot)) {
    if (auto* canvas = w->findChild<QWidget*>(QStringLiteral("Canvas1"))) canvas->update();
  }
}

bool flagsMatchWindows() {
  for (int i = 1; i <= flaggedSlots; ++i) {
    const auto slot = static_cast<Slot>(i);
    // False at the first slot whose flag disagrees with whether its window is live.
    if (openFlag(slot) != (liveWindow(slot) != nullptr)) return false;
  }
  return true;
}

// ---- Placement ----

void placeBeside(QWidget& window, const QWidget& reference, int topOffset) {
  const QRect r = reference.frameGeometry();
  // Without a primary screen, the right edge is taken as 1024. Example: a reference with a frame
  // at x 100, width 600, a screen right edge of 1024 and a window 400 wide gives left = min(700,
  // 624) = 624.
  int screenRight = 1024;
  if (const QScreen* s = QGuiApplication::primaryScreen()) screenRight = s->geometry().right() + 1;
  const int left = std::min(r.left() + r.width(), screenRight - window.frameGeometry().width());
  window.move(left, r.top() + topOffset);
}

void placeCascade(QWidget& window, const QWidget& mainWindow) {
  const QRect r = mainWindow.frameGeometry();
  // A fixed offset from the main window's frame corner, with no screen clamping.
  window.move(r.left() + 10, r.top() + 80);
}

void raiseWindow(QWidget& window) {
  // A minimised window would stay in the dock: bringing it to the front restores it.
  if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  // Shown first so a hidden window becomes visible before it is raised and activated.
  window.show();
  window.raise();
  window.activateWindow();
}

// ---- Quitting ----

void quitProgram() {
  // A handler set by `setQuitHandler` replaces the exit entirely; an empty handler falls back to
  // exiting with status 0.
  if (quitHandler)
    quitHandler();
  else
    QCoreApplication::exit(0);
}

void setQuitHandler(std::function<void()> handler) { quitHandler = std::move(handler); }

}  // namespace kelvaro

#pragma once
// The window framework: every window of the program except the main window is built on it. It
// lives below both the shell (app/) and the windows of the other parts (windows/), and knows the
// main window only through windows/common/mainwindow.h.
//
// How a window class plugs in
// ---------------------------
// 1. Derive from kelvaro::SharedWindow<YourClass> and name the slot it fills:
//
//      class WindowGraph : public kelvaro::SharedWindow<WindowGraph> {
//        Q_OBJECT
//      public:
//        static constexpr kelvaro::Slot slot = kelvaro::Slot::Graph;
//        QPushButton* PushButton3 = nullptr;  // controls named as the program names them,
//        kelvaro::Canvas* Canvas1 = nullptr;  // with the same objectName
//      protected:
//        void CreateControls() override;      // controls at their design geometry, made with
//                                             // the builders of windows/common/controls.h
//        void Event_Opening() override;       // fill from the model; Module1::graphopen = true;
//                                             // placeCascade(*this, mainWindow())
//        void Event_Closing() override;       // Module1::graphopen = false; close dependants
//      };
//
//    WindowGraph::ref() returns the live window or creates one: CreateControls, Event_Opening,
//    then show. WindowGraph::live() returns it or nullptr and never creates. Closing it by any
//    means (close box, close(), WindowGraph::Close(), closeWindow(Slot::Graph)) runs
//    Event_Closing to the end, forgets the instance at once (the next ref() makes a fresh window)
//    and deletes the widget later. The open flag is written only by the window's own
//    Event_Opening and Event_Closing, at the point its opening and closing set it.
//
// 2. Add one line to the install function of its folder (installPlotWindows() in
//    windows/plot/plotwindows.cpp), which the shell calls at start-up:
//
//      installWindow<WindowGraph>();
//
//    From then on the shell's commands reach it by its slot: showWindow(Slot::Graph),
//    pressButton(Slot::Graph, "PushButton3"), closeallwindows (in the fixed order, only while its
//    flag is set) and redrawOpenViews (a window in the Graph, Key or Orient slot repaints the child
//    named "Canvas1"). Until a class is installed its commands open nothing.
//
// Buttons: pressing another window's button is QPushButton::click(): synchronous, and it does
// nothing on a disabled button. Return presses the window's default button (setDefault(true)) and
// Escape its cancel button (setCancelButton) only while that button is visible and enabled.
// Handlers connected with connectPressed() run guarded: an exception becomes a message box.

#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/guard.h"

class QPainter;
class QMouseEvent;

namespace kelvaro {

/// The windows the shell reaches by name. The first sixteen are the dialogs with an open flag,
/// in the order in which closeallwindows closes them.
enum class Slot {
  Choose = 1,
  Kind,
  Bond,
  BondEdit,
  ORG,
  ORGTAR,
  Cell,
  Orient,
  Graph,
  Adjust,
  Key,
  Dihedral,
  HelpADC,
  Vector,
  Thermal,
  Param,
  Download,  // the update window: no open flag, never closed with the others
};
inline constexpr int flaggedSlots = 16;

/// The open flag of a dialog slot (the Download slot has none: a flag that is always false).
bool& openFlag(Slot slot);

/// Keeps controls at their distance to the window edges they are anchored to.
class Anchors {
 public:
  enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
  /// The window's design size, against which the distances are kept.
  void setDesignSize(QSize size) { design_ = size; }
  /// Anchors `w` by its present (design) geometry to the given edges.
  void add(QWidget* w, int edges);
  /// Moves and sizes the anchored controls for the window size `now`.
  void apply(QSize now) const;

 private:
  struct Entry {
    QPointer<QWidget> widget;
    QRect design;
    int edges;
  };
  QSize design_;
  std::vector<Entry> entries_;
};

/// A window of the program other than the main window.
class KWindow : public QWidget {
  Q_OBJECT
 public:
  explicit KWindow(QWidget* parent = nullptr);
  ~KWindow() override;

  /// Brings the window to the front (it is shown when hidden); the opening does not run again.
  void bringToFront();
  /// The button Escape presses, or none.
  void setCancelButton(QPushButton* button) { cancel_ = button; }
  QPushButton* cancelButton() const { return cancel_; }
  /// The first button flagged as default, or none.
  QPushButton* defaultButton() const;
  /// True from the start of the closing on.
  bool closing() const { return closing_; }

  /// Runs `handler` guarded when `button` is clicked.
  static void connectPressed(QPushButton* button, std::function<void()> handler);

 protected:
  /// Sets the design: title, size, resizability and the title-bar buttons.
  void setDesign(const QString& title, int width, int height, bool resizable, bool minimize,
                 bool maximize);
  Anchors anchors;

  virtual void CreateControls() {}
  virtual void Event_Opening() {}
  virtual void Event_Closing() {}
  virtual void Event_Activated() {}
  virtual void Event_Deactivated() {}
  virtual void Event_Resized() {}

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  /// Builds the controls, runs the opening and shows the window (unless it closed meanwhile).
  void open();
  /// Called once when the window stops being the live instance.
  std::function<void()> detach;

 private:
  QPointer<QPushButton> cancel_;
  bool closing_ = false;
  bool opened_ = false;
};

/// One shared instance per window class W (see the header comment).
template <class W>
class SharedWindow : public KWindow {
 public:
  /// The live window, created and opened when there is none.
  static W& ref() {
    if (instance_ == nullptr) {
      W* w = new W;
      instance_ = w;
      w->detach = [w] {
        if (instance_ != w) return;
        instance_ = nullptr;
        // The closing clears the flag; should it have failed half-way, a window that is gone
        // still must not count as open.
        if constexpr (requires { W::slot; }) openFlag(W::slot) = false;
      };
      newDrawingRequest();
      w->open();
      // A window that closed itself while opening is no longer the instance; the caller still
      // gets it (it is deleted later), never a null reference.
      return *w;
    }
    return *instance_;
  }
  /// The live window or nullptr; never creates.
  static W* live() { return instance_; }
  /// Shows the window: creates it, or brings the live one to the front.
  static void Show() { ref().bringToFront(); }
  /// Closes the live window, if any.
  static void Close() {
    if (instance_ != nullptr) instance_->close();
  }

 private:
  static inline W* instance_ = nullptr;
};

/// A drawing canvas: paints through `paint` with a QPainter (a message raised meanwhile waits
/// until the paint is over) and reports presses and releases in its own coordinates. A press
/// that `mouseDown` accepts (returns true) sends the release to the same canvas.
class Canvas : public QWidget {
  Q_OBJECT
 public:
  explicit Canvas(QWidget* parent = nullptr);
  std::function<void(QPainter&)> paint;
  std::function<bool(QMouseEvent&)> mouseDown;
  std::function<void(QMouseEvent&)> mouseUp;
  /// A picture drawn under the paint, scaled to the canvas; none when null.
  QPixmap backdrop;
  /// Whether the paint covers every pixel of the canvas just now; the backdrop is then not drawn.
  std::function<bool()> paintCovers;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressAccepted_ = false;
};

// ---- The registry of window classes the shell reaches by slot ----

struct WindowAccess {
  QWidget* (*ref)() = nullptr;   // the live window, created and opened when there is none
  QWidget* (*live)() = nullptr;  // the live window or nullptr
};

void installWindow(Slot slot, WindowAccess access);
template <class W>
void installWindow() {
  installWindow(W::slot, WindowAccess{[]() -> QWidget* { return &W::ref(); },
                                      []() -> QWidget* { return W::live(); }});
}
/// Forgets every installed class (tests install their own).
void uninstallWindows();
bool windowInstalled(Slot slot);

/// The live window of the slot, or nullptr.
QWidget* liveWindow(Slot slot);
/// The window of the slot, created and opened when not live; nullptr when no class is installed.
QWidget* refWindow(Slot slot);
/// Shows the window of the slot: creates it, or brings the live one to the front.
void showWindow(Slot slot);
/// Closes the live window of the slot, if any.
void closeWindow(Slot slot);
/// The named push button of the slot's window, creating the window when not live.
QPushButton* findButton(Slot slot, const char* objectName);
/// Presses the named button of the slot's window (creating the window when not live); false when
/// there is no such window class or button.
bool pressButton(Slot slot, const char* objectName);

/// Closes the dialogs in the fixed order, each only while its flag is set at its turn.
void closeAllWindows();
/// Requests a repaint of the slot's "Canvas1" while its flag is set (Graph, Key, Orient).
void refreshView(Slot slot);
/// Whether every open flag is set exactly while its window is live.
bool flagsMatchWindows();

// ---- Placement of a window as it opens ----

/// Against the right edge of `reference`, pulled back left so it stays on the main screen; top
/// edge `reference`'s top + `topOffset`; not clamped at the left or the bottom.
void placeBeside(QWidget& window, const QWidget& reference, int topOffset);
/// Stepped from the main window: its left + 10, its top + 80.
void placeCascade(QWidget& window, const QWidget& mainWindow);
/// Brings any window to the front.
void raiseWindow(QWidget& window);

// ---- Ending the program ----

/// Ends the program at once with exit status 0; nothing is saved or asked.
void quitProgram();
/// Replaces what quitProgram does (tests record the call instead of ending).
void setQuitHandler(std::function<void()> handler);

}  // namespace kelvaro

#pragma once
// Event handlers run inside Qt's event loop, which must never see an exception. Every handler of
// the program runs through guarded(): an exception becomes a message box and the program goes on.
// Message boxes are modal and must not open while a canvas paints, so painting is counted here
// and the message box of the Qt interface waits until the paint is over.

#include <cstdint>
#include <functional>
#include <string>

namespace kelvaro {

/// Runs `handler`; an exception it throws is reported in a message box instead of passing on.
/// A handler that runs outside a paint is a command: it may change the structure or the view
/// (`command` false for events that never do, such as a window becoming active).
void guarded(const std::function<void()>& handler, bool command = true) noexcept;

/// How many commands have begun or ended: a picture drawn when the count was what it is now shows
/// the structure as it is; one drawn before may not, even if no redraw was asked for (closing
/// the Thermal Parameters window, deleting a bond instruction).
std::uint64_t commandCount();

/// Marks a paint in progress for its lifetime (paints may nest).
class PaintGuard {
 public:
  PaintGuard();
  ~PaintGuard();
  PaintGuard(const PaintGuard&) = delete;
  PaintGuard& operator=(const PaintGuard&) = delete;
};

/// Whether a paint is in progress.
bool painting();

/// Marks a new drawing request (a command asked the views to redraw, or a drawing window opened).
/// A message raised while painting is shown once per drawing request: repaints that only expose
/// the window again (a message box closing over it, a resize) must not bring the same box back.
void newDrawingRequest();
/// How many drawing requests there have been: a view whose picture was drawn at the current count
/// may show that picture again when it is only exposed.
std::uint64_t drawingRequestCount();
/// Whether a message raised while painting should be shown; records it as shown when so.
bool firstInThisDrawingRequest(const std::string& text);

}  // namespace kelvaro

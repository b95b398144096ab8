#pragma once
// Event handlers run inside Qt's event loop, which must never see an exception. Every handler of
// the program runs through guarded(): an exception becomes a message box and the program goes on.
// Message boxes are modal and must not open while a canvas paints, so painting is counted here
// and the message box of the Qt interface waits until the paint is over.

#include <functional>

namespace kelvaro {

/// Runs `handler`; an exception it throws is reported in a message box instead of passing on.
void guarded(const std::function<void()>& handler) noexcept;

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

}  // namespace kelvaro

/*
 * A process-wide scope counter and a list of texts let messages raised during painting wait and be
 * shown once afterwards.
 */
#include "render/drawing_messages.h"

#include <algorithm>

#include "model/ui.h"

namespace kelvaro {

namespace {
// A counter rather than a flag, so closing an inner scope still leaves painting() true.
int depth = 0;
std::vector<std::string> pending;
}  // namespace

PaintMessages::PaintMessages() { ++depth; }
PaintMessages::~PaintMessages() { --depth; }

bool painting() { return depth > 0; }

void drawingMessage(const std::string& text) {
  if (!painting()) {
    ui().message(text);
    return;
  }
  if (std::find(pending.begin(), pending.end(), text) == pending.end()) pending.push_back(text);
}

std::vector<std::string> takePendingMessages() {
  std::vector<std::string> out;
  // Swapping hands out the held texts and leaves the list empty in one step.
  out.swap(pending);
  return out;
}

void showPendingMessages() {
  for (const auto& text : takePendingMessages()) ui().message(text);
}

}  // namespace kelvaro

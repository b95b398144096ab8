#include "platform/guard.h"

#include <QtGlobal>
#include <cstdint>
#include <exception>
#include <new>
#include <set>
#include <string>

#include "model/ui.h"

namespace kelvaro {

namespace {
int paintDepth = 0;
// Texts raised while painting since the last drawing request.
std::set<std::string> paintMessages;
std::uint64_t drawingRequests = 0;
std::uint64_t commands = 0;

void report(const std::string& text) noexcept {
  try {
    ui().message(text);
  } catch (...) {
    qWarning("kelvaro: %s", text.c_str());
  }
}
}  // namespace

void guarded(const std::function<void()>& handler, bool command) noexcept {
  // Counted at both ends: a picture drawn while the command runs (a repaint it asks for) may
  // show the structure before the rest of the command changes it.
  const bool counted = command && !painting();
  if (counted) ++commands;
  struct Ended {
    bool counted;
    ~Ended() {
      if (counted) ++commands;
    }
  } ended{counted};
  const std::string lead = "The command could not be completed.";
  try {
    handler();
  } catch (const std::bad_alloc&) {
    report(lead + "\rThere is not enough memory.");
  } catch (const std::exception& e) {
    report(lead + "\r" + e.what());
  } catch (...) {
    report(lead);
  }
}

PaintGuard::PaintGuard() { ++paintDepth; }
PaintGuard::~PaintGuard() { --paintDepth; }
bool painting() { return paintDepth > 0; }

void newDrawingRequest() {
  paintMessages.clear();
  ++drawingRequests;
}

std::uint64_t drawingRequestCount() { return drawingRequests; }

std::uint64_t commandCount() { return commands; }

bool firstInThisDrawingRequest(const std::string& text) {
  return paintMessages.insert(text).second;
}

}  // namespace kelvaro

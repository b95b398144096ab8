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

void report(const std::string& text) noexcept {
  try {
    ui().message(text);
  } catch (...) {
    qWarning("kelvaro: %s", text.c_str());
  }
}
}  // namespace

void guarded(const std::function<void()>& handler) noexcept {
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

bool firstInThisDrawingRequest(const std::string& text) {
  return paintMessages.insert(text).second;
}

}  // namespace kelvaro

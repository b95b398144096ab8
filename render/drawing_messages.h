#pragma once
// Messages raised while a picture is drawn ("Maximum number of bonds exceeded.") must not open a
// modal box inside a paint event. A canvas opens a PaintMessages scope around its painting; the
// drawing routines hand their messages to drawingMessage(), which holds them while a scope is open
// (each distinct text once) and shows them at once otherwise. After the paint has returned, the
// canvas calls showPendingMessages().

#include <string>
#include <vector>

namespace kelvaro {

class PaintMessages {
public:
  PaintMessages();
  ~PaintMessages();
  PaintMessages(const PaintMessages&) = delete;
  PaintMessages& operator=(const PaintMessages&) = delete;
};

/// Whether a PaintMessages scope is open.
bool painting();
/// Shows the text through ui().message, or holds it while painting (a text already held is not
/// held twice).
void drawingMessage(const std::string& text);
/// The held texts, in the order raised; the list is emptied.
std::vector<std::string> takePendingMessages();
/// Shows every held text once through ui().message and empties the list. Call outside painting.
void showPendingMessages();

}  // namespace kelvaro

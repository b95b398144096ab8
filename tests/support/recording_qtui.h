#pragma once
// The program's Qt interface with only its message box replaced by a record: for the tests of
// that interface itself (messages raised while painting, the file dialogs), which need its real
// behaviour everywhere else.

#include <string>
#include <utility>
#include <vector>

#include "platform/qtui.h"

namespace kelvaro::test {

class RecordingQtUi : public QtUi {
 public:
  explicit RecordingQtUi(DialogFileType structureType) : QtUi(std::move(structureType)) {}
  std::vector<std::string> shown;  // the messages the message box would have shown, in turn

 protected:
  void showMessageNow(const std::string& text) override { shown.push_back(text); }
};

}  // namespace kelvaro::test

#pragma once
// The Qt side of the core's interface: message boxes, the three-button question and the
// structure file dialogs. The shell hooks (buttons, Inventory, closing, redraws) belong to the
// application and are added by its subclass.

#include <string>

#include "model/ui.h"
#include "platform/filedialogs.h"

namespace kelvaro {

class QtUi : public Ui {
 public:
  /// `structureType` filters the open and save dialogs of the structure file.
  explicit QtUi(DialogFileType structureType) : structureType_(std::move(structureType)) {}

  /// A modal message box; raised while a canvas paints, it is shown once the paint is over.
  void message(const std::string& text) override;
  int choice(const std::string& message, const std::string& explanation, const std::string& button1,
             const std::string& button2, const std::string& button3) override;
  std::optional<std::string> chooseOpenFile() override;
  std::optional<std::string> chooseSaveFile(const std::string& proposedName) override;
  void fileUsed(const std::string& path) override;

 protected:
  /// Shows the message box now (tests replace it).
  virtual void showMessageNow(const std::string& text);

 private:
  DialogFileType structureType_;
};

}  // namespace kelvaro

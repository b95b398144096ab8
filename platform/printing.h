#pragma once
// Printing with Qt: the page setup kept as one settings text while the program runs, the modal
// dialogs of printing and picture export (replaceable, so tests print to PDF without a dialog),
// and the core's output on Qt.

#include <memory>
#include <optional>
#include <string>

#include "render/export.h"

class QPrinter;

namespace kelvaro {

/// The page layout and printer of `printer` as the program's settings text: "key=value" pairs
/// joined by ";" (printer, page size, orientation, margins in points, layout units), values
/// percent-encoded. Kept only while the program runs, so its form is ours to choose.
std::string printerSettings(const QPrinter& printer);

/// Applies a settings text made by printerSettings. Missing, unknown or unreadable parts keep the
/// printer's own values; a printer name that is no longer installed is ignored.
void applyPrinterSettings(QPrinter& printer, const std::string& settings);

/// The modal dialogs of printing and picture export. The program shows Qt's; tests answer them.
class OutputDialogs {
 public:
  virtual ~OutputDialogs() = default;
  /// The page-setup dialog on `printer`; true when confirmed.
  virtual bool pageSetup(QPrinter& printer);
  /// The print dialog on `printer`; true when confirmed.
  virtual bool print(QPrinter& printer);
  /// The save dialog for a PNG picture proposing `defaultName`; nullopt when cancelled.
  virtual std::optional<std::string> pictureFile(const std::string& defaultName);
};

/// The core's output on Qt: QImage pictures written as PNG, and QPrinter pages drawn through the
/// QPainter surface, the dialogs shown by `OutputDialogs`.
class QtOutput : public Output {
 public:
  /// `dialogs` is kept, not owned; nullptr shows Qt's own dialogs.
  explicit QtOutput(OutputDialogs* dialogs = nullptr);
  std::unique_ptr<Picture> newPicture(int width, int height) override;
  std::optional<std::string> choosePictureFile(const std::string& defaultName) override;
  std::optional<std::string> pageSetup(const std::string& settings) override;
  PrintStart startPrint(const std::string& settings, PageUnits units) override;

 private:
  OutputDialogs own_;
  OutputDialogs* dialogs_;
};

}  // namespace kelvaro

#pragma once
// Carrying the plot and the key off the screen: PNG pictures at the plot window's size times the
// picture size factor, printed pages, the report list printed as text, and the plot window's fixed
// sizes. Pictures, dialogs and printers come from the program around the core through `Output`;
// with none installed every dialog reads as cancelled, so nothing is written or printed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/module1.h"

namespace kelvaro {

class Surface;

/// An off-screen picture of a fixed pixel size.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual Surface& surface() = 0;
  /// Writes the picture as PNG; false, with `error` set to a reason, when it cannot be written.
  virtual bool savePng(const std::string& path, std::string& error) = 0;
};

/// A started print job. Its surface is the current page; the job is sent when it is destroyed.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  virtual Surface& page() = 0;
  /// Ends the current page and starts the next one.
  virtual void newPage() = 0;
  /// Ends the last page and sends the job; false, with `error` set, when that fails.
  virtual bool finish(std::string& error) = 0;
};

/// How a page surface measures: the printer's own dots (pictures, sized from the page) or points
/// of 1/72 inch (text, laid out in fixed points).
enum class PageUnits { Device, Points };

/// What the print dialog gave: a job, nothing (cancelled), or a printer that could not be started.
struct PrintStart {
  std::unique_ptr<PrintJob> job;
  std::string error;  // empty unless the printer failed
};

/// The platform's pictures, picture file dialog and printing.
class Output {
 public:
  virtual ~Output() = default;
  /// A white picture of width x height pixels, or nullptr when one that large cannot be made.
  virtual std::unique_ptr<Picture> newPicture(int width, int height) {
    (void)width;
    (void)height;
    return nullptr;
  }
  /// The save dialog for PNG pictures, proposing `defaultName`; nullopt when cancelled.
  virtual std::optional<std::string> choosePictureFile(const std::string& defaultName) {
    (void)defaultName;
    return std::nullopt;
  }
  /// The page-setup dialog starting from `settings` (empty: the platform's defaults); the
  /// confirmed settings, or nullopt when cancelled.
  virtual std::optional<std::string> pageSetup(const std::string& settings) {
    (void)settings;
    return std::nullopt;
  }
  /// The print dialog for the page setup `settings`, then the started job.
  virtual PrintStart startPrint(const std::string& settings, PageUnits units) {
    (void)settings;
    (void)units;
    return {};
  }
};

/// The installed output (a quiet default when none is installed).
Output& output();
/// Installs an output (nullptr restores the quiet default). The caller keeps ownership.
void setOutput(Output* o);

/// The plot window sizes of the size choice 0 to 7, in points; nullopt for any other choice.
struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};
std::optional<WindowSize> plotWindowSizeOf(std::int64_t choice);
/// The number of plot window size choices, and the name the Adjust window gives choice 0 to 7
/// ("640x480 (16:12)"); empty for any other choice.
inline constexpr int plotWindowSizeChoices = 8;
const char* plotWindowSizeLabel(std::int64_t choice);

/// The size of an exported picture: the window's size times `factor`, each truncated toward zero.
WindowSize pictureSize(WindowSize window, float factor);

/// Report rows laid out on text pages: each page a list of lines, a row wider than `width` broken
/// at its last blank that fits (or, without one, at the last character that fits).
/// `measure` gives a text's width; `lineHeight` is the height of one line; a page holds as many
/// whole lines as fit into `height` (at least one).
std::vector<std::vector<std::string>> layoutText(
    const std::vector<std::string>& rows, double width, double height, double lineHeight,
    const std::function<double(const std::string&)>& measure);

/// The font of printed reports: their rows are columns of a fixed-pitch font, so the list falls
/// back through fixed-pitch families of Courier's measure.
inline constexpr const char* reportFont =
    "Courier,Courier New,Liberation Mono,Nimbus Mono PS,DejaVu Sans Mono";

/// Prints report rows as text pages in Courier 12 points, through the shared page setup.
void printText(const std::vector<std::string>& rows);

}  // namespace kelvaro

namespace Module1 {

/// Draws the plot (which = 1) or the key (other values) into a picture of the plot window's size
/// times `pf`, with pen size pf x scal3, and saves it as PNG where the user chooses.
void saveplot(Int which);

/// Prints the plot (which = 1) or the key on one page, through the shared page setup.
void print(Int which);

/// Gives the plot window the size of the choice `iw`; any other value leaves it as it is.
void graphsize();

}  // namespace Module1

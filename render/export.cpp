#include "render/export.h"

#include <algorithm>
#include <cmath>

#include "model/text.h"
#include "model/ui.h"
#include "render/key.h"
#include "render/plot.h"
#include "render/surface.h"

namespace kelvaro {

namespace {

Output quietOutput;
Output* installed = nullptr;

constexpr const char* plotPictureName = "ZORVELimage.png";
constexpr const char* keyPictureName = "ZORVELkey.png";

// Text pages: a column of 540 points at 36 points from the top left of the page, 684 points high.
constexpr double textLeft = 36;
constexpr double textTop = 36;
constexpr double textWidth = 540;
constexpr double textHeight = 684;
constexpr double textFontSize = 12;

// The plot (which = 1) or the key on a surface whose pen size the caller has set.
void drawWhich(Module1::Int which, Surface& g) {
  if (which == 1)
    Module1::graph(g);
  else
    Module1::key(g);
}

// The shared page setup, then the print dialog. Nothing when either is cancelled; a printer that
// cannot be started is said so.
std::unique_ptr<PrintJob> startJob(PageUnits units) {
  Output& o = output();
  std::optional<std::string> confirmed = o.pageSetup(Module1::PrinterSettings);
  if (!confirmed) return nullptr;
  Module1::PrinterSettings = *confirmed;
  PrintStart start = o.startPrint(Module1::PrinterSettings, units);
  if (!start.job && !start.error.empty()) ui().message(start.error);
  return std::move(start.job);
}

void finishJob(PrintJob& job) {
  std::string error;
  if (!job.finish(error))
    ui().message("The printout could not be completed." + Module1::CR + error);
}

// Byte length of the UTF-8 character that starts at s[i].
std::size_t charLength(const std::string& s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return std::min(n, s.size() - i);
}

}  // namespace

Output& output() { return installed ? *installed : quietOutput; }
void setOutput(Output* o) { installed = o; }

namespace {

struct PlotWindowSize {
  WindowSize size;
  const char* label;
};
constexpr PlotWindowSize plotWindowSizes[plotWindowSizeChoices] = {
    {{640, 480}, "640x480 (16:12)"},    {{800, 600}, "800x600 (16:12)"},
    {{1024, 768}, "1024x768 (16:12)"},  {{1200, 800}, "1200x800 (16:10)"},
    {{1440, 900}, "1440x900 (16:10)"},  {{1280, 720}, "1280x720 (16:9)"},
    {{1920, 1080}, "1920x1080 (16:9)"}, {{1200, 600}, "1200x600 (16:8)"}};

bool isSizeChoice(std::int64_t choice) { return choice >= 0 && choice < plotWindowSizeChoices; }

}  // namespace

std::optional<WindowSize> plotWindowSizeOf(std::int64_t choice) {
  if (!isSizeChoice(choice)) return std::nullopt;
  return plotWindowSizes[choice].size;
}

const char* plotWindowSizeLabel(std::int64_t choice) {
  return isSizeChoice(choice) ? plotWindowSizes[choice].label : "";
}

WindowSize pictureSize(WindowSize window, float factor) {
  return {static_cast<int>(
              std::clamp<std::int64_t>(toInt(double(window.width) * double(factor)), 0, INT32_MAX)),
          static_cast<int>(std::clamp<std::int64_t>(toInt(double(window.height) * double(factor)),
                                                    0, INT32_MAX))};
}

std::vector<std::vector<std::string>> layoutText(
    const std::vector<std::string>& rows, double width, double height, double lineHeight,
    const std::function<double(const std::string&)>& measure) {
  // Every row is one line or more: its own line breaks split it, and a line wider than the
  // column breaks at its last blank that fits, or at its last character that fits.
  std::vector<std::string> lines;
  for (const std::string& row : rows) {
    std::size_t start = 0;
    while (true) {
      const std::size_t end = row.find_first_of("\r\n", start);
      std::string line =
          row.substr(start, end == std::string::npos ? std::string::npos : end - start);
      bool broken = false;
      while (!line.empty() && measure(line) > width) {
        broken = true;
        std::size_t fit = 0;  // bytes of the longest prefix that fits
        for (std::size_t i = 0; i < line.size();) {
          const std::size_t next = i + charLength(line, i);
          if (measure(line.substr(0, next)) > width) break;
          fit = next;
          i = next;
        }
        if (fit == 0) fit = charLength(line, 0);  // not even one character fits: keep going
        std::size_t cut = fit;
        std::size_t resume = fit;
        const std::size_t blank = line.rfind(' ', fit);
        if (blank != std::string::npos && blank > 0 && blank <= fit) {
          cut = blank;
          resume = blank + 1;
        }
        lines.push_back(line.substr(0, cut));
        line.erase(0, resume);
      }
      if (!broken || !line.empty()) lines.push_back(line);
      if (end == std::string::npos) break;
      start = end + ((row[end] == '\r' && end + 1 < row.size() && row[end + 1] == '\n') ? 2 : 1);
    }
  }
  std::vector<std::vector<std::string>> pages;
  const auto perPage = static_cast<std::size_t>(
      std::max(1.0, lineHeight > 0 ? std::floor(height / lineHeight + 1e-9) : 1.0));
  for (std::size_t i = 0; i < lines.size(); i += perPage)
    pages.emplace_back(
        lines.begin() + static_cast<std::ptrdiff_t>(i),
        lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), i + perPage)));
  return pages;
}

void printText(const std::vector<std::string>& rows) {
  std::unique_ptr<PrintJob> job = startJob(PageUnits::Points);
  if (!job) return;
  Surface& g = job->page();
  g.setColor(Color{0, 0, 0});
  g.setFontName(reportFont);
  g.setFontSize(textFontSize);
  // The column keeps its place and size on A4 and Letter alike, so a report row of 75 characters
  // stays one printed line; only a page too narrow to hold it narrows it, rather than cutting the
  // ends of the rows off.
  const double width = std::max(1.0, std::min(textWidth, g.width() - textLeft));
  const double height = std::max(1.0, std::min(textHeight, g.height() - 2 * textTop));
  const double lineHeight = g.textHeight();
  const auto pages = layoutText(rows, width, height, lineHeight,
                                [&g](const std::string& s) { return g.textWidth(s); });
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) job->newPage();
    for (std::size_t i = 0; i < pages[p].size(); ++i)
      g.drawText(pages[p][i], textLeft, textTop + lineHeight * (double(i) + 0.8));
  }
  finishJob(*job);
}

}  // namespace kelvaro

namespace Module1 {

using namespace kelvaro;

void saveplot(Int which) {
  // Reading the plot window's size opens it when it is closed; the key takes that size too.
  const WindowSize window{ui().plotWindowWidth(), ui().plotWindowHeight()};
  const WindowSize size = pictureSize(window, pf);
  std::unique_ptr<Picture> picture;
  if (size.width > 0 && size.height > 0) picture = output().newPicture(size.width, size.height);
  if (!picture) {
    ui().message("A picture of " + std::to_string(size.width) + " x " +
                 std::to_string(size.height) + " pixels cannot be made." + CR +
                 "Choose another picture size in Adjust Scale.");
    return;
  }
  Surface& g = picture->surface();
  g.setPenSize(pf * scal3);
  drawWhich(which, g);
  const std::optional<std::string> file =
      output().choosePictureFile(which == 1 ? plotPictureName : keyPictureName);
  if (!file) return;
  std::string error;
  if (picture->savePng(*file, error))
    ui().fileUsed(*file);
  else
    ui().message("The picture could not be saved to \"" + *file + "\"." + CR + error);
}

void print(Int which) {
  std::unique_ptr<PrintJob> job = startJob(PageUnits::Device);
  if (!job) return;
  Surface& g = job->page();
  g.setPenSize(pf * scal3);
  drawWhich(which, g);
  finishJob(*job);
}

void graphsize() {
  if (const std::optional<WindowSize> s = plotWindowSizeOf(iw))
    ui().setPlotWindowSize(s->width, s->height);
}

}  // namespace Module1

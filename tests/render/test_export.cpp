// Picture export, printing, the printed report and the plot window's sizes, against a fake output
// that keeps pictures and pages as recordings.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/cell.h"
#include "model/module1.h"
#include "model/symmetry.h"
#include "render/export.h"
#include "render/recording_surface.h"
#include "support/recording_ui.h"

using namespace kelvaro;

namespace {

// Everything one fake picture leaves behind: the size that was asked for, the operations drawn on
// it and the path it was saved to. The path stays empty unless a save succeeded.
struct PictureRecord {
  int width = 0, height = 0;
  std::vector<DrawOp> ops;
  std::string savedTo;
};

// Everything one fake print job leaves behind: the settings and units passed to startPrint, the
// operations drawn on its page surface, where pages broke, and whether finish was called.
struct JobRecord {
  std::string settings;
  PageUnits units = PageUnits::Device;
  std::vector<DrawOp> ops;
  std::vector<std::size_t> pageBreaks;  // number of ops drawn before each new page
  bool finished = false;
};

// A picture that draws onto a recording surface and writes its results into a PictureRecord held
// by FakeOutput::pictures, through a reference that must outlive it.
class FakePicture : public Picture {
 public:
  FakePicture(int w, int h, PictureRecord& rec, bool failSave)
      : surface_(w, h), rec_(rec), failSave_(failSave) {}
  // Copying the operations here as well as on save means a picture that was drawn but never saved,
  // as after a cancelled dialog, still records what was drawn.
  ~FakePicture() override { rec_.ops = surface_.ops; }
  Surface& surface() override { return surface_; }
  bool savePng(const std::string& path, std::string& error) override {
    // A failing save sets the error text and returns false before savedTo is written, so the
    // record shows no path.
    if (failSave_) {
      error = "Permission denied";
      return false;
    }
    rec_.savedTo = path;
    rec_.ops = surface_.ops;
    return true;
  }

 private:
  RecordingSurface surface_;
  PictureRecord& rec_;
  bool failSave_;
};

// A print job whose pages all share one recording surface. A page break is kept only as a position
// in that single stream of operations.
class FakeJob : public PrintJob {
 public:
  FakeJob(int w, int h, JobRecord& rec) : surface_(w, h), rec_(rec) {}
  ~FakeJob() override { rec_.ops = surface_.ops; }
  Surface& page() override { return surface_; }
  // Storing the operation count at the break lets a test split the stream into pages: n breaks
  // mean n + 1 pages.
  void newPage() override { rec_.pageBreaks.push_back(surface_.ops.size()); }
  // Finishing always succeeds and leaves the error text untouched.
  bool finish(std::string&) override {
    rec_.finished = true;
    return true;
  }

 private:
  RecordingSurface surface_;
  JobRecord& rec_;
};

// The answers of the dialogs and the printer, and a record of every call.
class FakeOutput : public Output {
 public:
  std::vector<std::string> calls;
  // Set to nullopt to act as a cancelled file dialog.
  std::optional<std::string> fileAnswer = "/tmp/picture.png";
  bool refusePicture = false;
  bool failSave = false;
  // The settings the page-setup dialog confirms; nullopt acts as a cancelled page setup.
  std::optional<std::string> pageSetupAnswer = "page=A4";
  bool cancelPrint = false;
  std::string printError;
  // Size of a device-unit page. Text jobs ignore it and use a points page.
  int pageWidth = 4800, pageHeight = 6600;
  std::vector<PictureRecord> pictures;
  std::vector<JobRecord> jobs;

  // The records are handed out by reference to FakePicture and FakeJob, so the reserve keeps those
  // references valid while no more than 16 records are added. clear keeps the capacity, so tests
  // may clear and refill.
  FakeOutput() {
    pictures.reserve(16);
    jobs.reserve(16);
  }
  std::unique_ptr<Picture> newPicture(int width, int height) override {
    // The call is logged with the requested size before any refusal, so a test can see the size of
    // a picture that was never made.
    calls.push_back("picture " + std::to_string(width) + "x" + std::to_string(height));
    if (refusePicture) return nullptr;
    pictures.push_back({width, height, {}, {}});
    return std::make_unique<FakePicture>(width, height, pictures.back(), failSave);
  }
  std::optional<std::string> choosePictureFile(const std::string& defaultName) override {
    calls.push_back("choose " + defaultName);
    return fileAnswer;
  }
  std::optional<std::string> pageSetup(const std::string& settings) override {
    calls.push_back("page setup [" + settings + "]");
    return pageSetupAnswer;
  }
  PrintStart startPrint(const std::string& settings, PageUnits units) override {
    calls.push_back("print [" + settings + "]");
    // A cancelled print dialog gives an empty PrintStart. A non-empty printError gives no job but
    // carries the message. Otherwise a JobRecord is added and the job writes into it.
    if (cancelPrint) return {};
    if (!printError.empty()) return {nullptr, printError};
    jobs.push_back({settings, units, {}, {}, false});
    // Text pages measure in points: a letter page.
    const bool points = units == PageUnits::Points;
    return {
        std::make_unique<FakeJob>(points ? 612 : pageWidth, points ? 792 : pageHeight, jobs.back()),
        ""};
  }
};

// A cubic 10 Å cell with two spheres 3 Å apart, both selected, in two styles.
void twoAtoms() {
  using namespace Module1;
  // A cubic cell of 10 Å edges with only the identity element.
  a(1) = a(2) = a(3) = 10;
  a(7) = a(8) = a(9) = 90;
  unitcell();
  symmetry("x,y,z");
  natom = 2;
  chem(1) = "C1";
  chem(2) = "O1";
  // Fractional x of 0.1 and 0.4 in a 10 Å cell puts the two atoms 3 Å apart.
  pp(1, 1) = 0.1f;
  pp(1, 2) = 0.4f;
  kind(1) = 12;
  kind(2) = 22;
  // Equal radii of 0.1 along principal axes that lie along the cell edges, so both atoms are
  // spheres.
  for (Int n = 1; n <= 2; ++n) {
    for (Int i = 1; i <= 3; ++i) {
      ev(i, n) = 0.1f;
      for (Int j = 1; j <= 3; ++j) pa(j, i, n) = (i == j) ? 0.1f : 0.0f;
    }
    tp(1, n) = 0.01f;
    tp(7, n) = 6;
  }
  // Both atoms go into the selection list, with their coordinates copied from pp.
  latom = 2;
  atomsid(1) = 155501;
  atomsid(2) = 255501;
  for (Int i = 1; i <= 3; ++i) {
    atoms(i, 1) = pp(i, 1);
    atoms(i, 2) = pp(i, 2);
  }
}

// Each test starts from reset Module1 state and routes the UI and all output through the fakes.
// TearDown clears both hooks so nothing keeps pointing at fakes that are destroyed with the
// fixture.
class Export : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset();
    Module1::CR = "\r";
    setUi(&ui_);
    setOutput(&out_);
  }
  void TearDown() override {
    setUi(nullptr);
    setOutput(nullptr);
  }
  test::RecordingUi ui_;
  FakeOutput out_;
};

// Returns -1 when no SetPenSize was recorded. at(0) throws if that operation carries no value.
double firstPenSize(const std::vector<DrawOp>& ops) {
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::SetPenSize) return op.v.at(0);
  return -1;
}

// Only polygons and lines count as drawing; colour, pen and font settings do not.
bool drewAnything(const std::vector<DrawOp>& ops) {
  for (const DrawOp& op : ops)
    if (op.kind == DrawOp::Polygon || op.kind == DrawOp::Line) return true;
  return false;
}

}  // namespace

// Each side is multiplied by the factor and truncated, for example 801 × 0.5 = 400.5 becomes 400.
// A product beyond int range is clamped to the largest int instead of wrapping.
TEST(PictureSize, WindowTimesFactorTruncated) {
  struct Case {
    WindowSize window;
    float factor;
    WindowSize want;
  } cases[] = {
      {{800, 600}, 4.0f, {3200, 2400}},
      {{801, 600}, 0.5f, {400, 300}},
      {{640, 480}, 1.0f, {640, 480}},
      {{1920, 1080}, 5.0f, {9600, 5400}},
      {{64, 64}, 0.5f, {32, 32}},
      {{800, 600}, 1e9f, {2147483647, 2147483647}},  // saturates, never wraps
  };
  for (const Case& c : cases)
    EXPECT_EQ(pictureSize(c.window, c.factor), c.want) << c.window.width << " x " << c.factor;
}

// graphsize reads the global iw. Values 0 to 7 pick one of the sizes below and set it exactly
// once; any other value sets nothing.
TEST_F(Export, GraphsizeGivesTheEightSizesAndIgnoresOthers) {
  const std::pair<int, int> sizes[] = {{640, 480},  {800, 600},  {1024, 768},  {1200, 800},
                                       {1440, 900}, {1280, 720}, {1920, 1080}, {1200, 600}};
  for (Module1::Int iw = 0; iw < 8; ++iw) {
    ui_.sizesSet.clear();
    Module1::iw = iw;
    Module1::graphsize();
    ASSERT_EQ(ui_.sizesSet.size(), 1u);
    EXPECT_EQ(ui_.sizesSet[0], sizes[iw]) << iw;
  }
  for (Module1::Int iw : {-1, 8, 100}) {
    ui_.sizesSet.clear();
    Module1::iw = iw;
    Module1::graphsize();
    EXPECT_TRUE(ui_.sizesSet.empty()) << iw;
  }
}

// which 1 saves the plot as ZORVELimage.png, while 0 and 7 both save the key as ZORVELkey.png. The
// picture is the window size times pf, and the pen width is pf × scal3, for example 2 × 1.5 = 3.
TEST_F(Export, SavePlotAndKeyAtWindowSizeTimesFactor) {
  twoAtoms();
  struct Case {
    Module1::Int which;
    float pf, scal3;
    int w, h;
    std::string picture, name;
  } cases[] = {
      {1, 4.0f, 1.0f, 800, 600, "picture 3200x2400", "choose ZORVELimage.png"},
      {0, 4.0f, 1.0f, 800, 600, "picture 3200x2400", "choose ZORVELkey.png"},
      {7, 2.0f, 1.5f, 1024, 768, "picture 2048x1536", "choose ZORVELkey.png"},
      {1, 0.5f, 3.0f, 801, 600, "picture 400x300", "choose ZORVELimage.png"},
  };
  for (const Case& c : cases) {
    out_.calls.clear();
    out_.pictures.clear();
    Module1::pf = c.pf;
    Module1::scal3 = c.scal3;
    ui_.width = c.w;
    ui_.height = c.h;
    Module1::saveplot(c.which);
    // The picture is drawn before the dialog is shown, then saved where the user chose.
    ASSERT_EQ(out_.calls, (std::vector<std::string>{c.picture, c.name}));
    ASSERT_EQ(out_.pictures.size(), 1u);
    const PictureRecord& pic = out_.pictures[0];
    EXPECT_EQ(pic.savedTo, "/tmp/picture.png");
    EXPECT_FLOAT_EQ(firstPenSize(pic.ops), c.pf * c.scal3);
    ASSERT_GE(pic.ops.size(), 2u);
    EXPECT_TRUE(drewAnything(pic.ops)) << c.which;
    EXPECT_TRUE(ui_.messages.empty());
  }
}

// The key's font grows with the picture: 2400 / 20.
TEST_F(Export, KeyPictureFontFollowsPictureHeight) {
  twoAtoms();
  Module1::saveplot(0);
  ASSERT_EQ(out_.pictures.size(), 1u);
  bool found = false;
  for (const DrawOp& op : out_.pictures[0].ops)
    if (op.kind == DrawOp::SetFontSize) found = found || op.v.at(0) == 120;
  EXPECT_TRUE(found);
}

// Even with the dialog cancelled the picture is still made and drawn. It is simply never saved,
// and no message is shown.
TEST_F(Export, CancelledSaveDialogWritesNothing) {
  twoAtoms();
  out_.fileAnswer = std::nullopt;
  Module1::saveplot(1);
  ASSERT_EQ(out_.pictures.size(), 1u);
  EXPECT_TRUE(out_.pictures[0].savedTo.empty());
  EXPECT_TRUE(ui_.messages.empty());
}

// Only a picture written sends the next file dialog to its folder.
TEST_F(Export, PictureThatCannotBeWrittenIsSaidSo) {
  twoAtoms();
  Module1::saveplot(1);
  // ui_.used records the paths passed on after a successful save; a failed save adds nothing.
  EXPECT_EQ(ui_.used, std::vector<std::string>{"/tmp/picture.png"});
  ui_.used.clear();
  out_.failSave = true;
  Module1::saveplot(1);
  EXPECT_TRUE(ui_.used.empty());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].find("could not be saved"), std::string::npos);
  EXPECT_NE(ui_.messages[0].find("/tmp/picture.png"), std::string::npos);
  EXPECT_NE(ui_.messages[0].find("Permission denied"), std::string::npos);
}

// 32000 × 5 gives 160000 on each side. After the refusal no file dialog is opened, so the call log
// holds only the picture request, and the message names the size.
TEST_F(Export, PictureTooLargeToMakeIsSaidSoAndNoDialogShows) {
  twoAtoms();
  out_.refusePicture = true;
  Module1::pf = 5;
  ui_.width = 32000;
  ui_.height = 32000;
  Module1::saveplot(1);
  EXPECT_EQ(out_.calls, (std::vector<std::string>{"picture 160000x160000"}));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].find("160000 x 160000"), std::string::npos);
}

// With nothing selected the saved picture and the printed page hold no polygon or line, and scal1
// must stay a finite number in both paths.
TEST_F(Export, NoSelectedAtomGivesAWhitePictureWithAFiniteScale) {
  twoAtoms();
  Module1::latom = 0;
  Module1::saveplot(1);
  ASSERT_EQ(out_.pictures.size(), 1u);
  EXPECT_FALSE(drewAnything(out_.pictures[0].ops));
  EXPECT_EQ(out_.pictures[0].savedTo, "/tmp/picture.png");
  EXPECT_TRUE(std::isfinite(Module1::scal1));
  Module1::print(1);
  ASSERT_EQ(out_.jobs.size(), 1u);
  EXPECT_FALSE(drewAnything(out_.jobs[0].ops));
  EXPECT_TRUE(std::isfinite(Module1::scal1));
}

// Both the plot and the key print on a single device-unit page, and each finishes its job. The pen
// width is pf × scal3 = 3 × 2 = 6.
TEST_F(Export, PrintDrawsOnePageWithThePictureWithPen) {
  twoAtoms();
  Module1::pf = 3;
  Module1::scal3 = 2;
  for (Module1::Int which : {1, 0}) {
    out_.jobs.clear();
    Module1::print(which);
    ASSERT_EQ(out_.jobs.size(), 1u);
    const JobRecord& job = out_.jobs[0];
    EXPECT_EQ(job.units, PageUnits::Device);
    EXPECT_TRUE(job.pageBreaks.empty());
    EXPECT_TRUE(job.finished);
    EXPECT_FLOAT_EQ(firstPenSize(job.ops), 6.0f);
    EXPECT_TRUE(drewAnything(job.ops));
  }
}

TEST_F(Export, PageSetupIsSharedAndKeptWhenCancelled) {
  twoAtoms();
  // The first print starts from the defaults; what it confirms is offered to the next one, also
  // when that is the text printing, and is stored before the print dialog.
  out_.pageSetupAnswer = "page=A4;orientation=landscape";
  // Trace: page setup opens with the empty defaults and its answer is stored even though the print
  // dialog is cancelled. The text print then offers that answer and receives Letter, and the next
  // plot print offers Letter. With page setup cancelled, neither print reaches a print dialog. So
  // only two jobs are made.
  out_.cancelPrint = true;
  Module1::print(1);
  EXPECT_EQ(Module1::PrinterSettings, "page=A4;orientation=landscape");
  out_.cancelPrint = false;
  out_.pageSetupAnswer = "page=Letter";
  printText({"row"});
  Module1::print(0);
  out_.pageSetupAnswer = std::nullopt;  // cancelled: no print dialog, old settings stay
  Module1::print(1);
  printText({"row"});
  EXPECT_EQ(out_.calls, (std::vector<std::string>{
                            "page setup []", "print [page=A4;orientation=landscape]",
                            "page setup [page=A4;orientation=landscape]", "print [page=Letter]",
                            "page setup [page=Letter]", "print [page=Letter]",
                            "page setup [page=Letter]", "page setup [page=Letter]"}));
  EXPECT_EQ(Module1::PrinterSettings, "page=Letter");
  EXPECT_EQ(out_.jobs.size(), 2u);
  EXPECT_TRUE(ui_.messages.empty());
}

// The failure is reported once by the plot print and once by the text print. The stored settings
// are still the default page-setup answer.
TEST_F(Export, PrinterThatCannotStartIsSaidSo) {
  twoAtoms();
  out_.printError = "The printer could not be started.";
  Module1::print(1);
  printText({"row"});
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{out_.printError, out_.printError}));
  EXPECT_EQ(Module1::PrinterSettings, "page=A4");
}

// The recording surface measures a Courier 12 line as 12 points high, a character as 6 wide:
// a page holds 684 / 12 = 57 lines of up to 90 characters.
TEST_F(Export, TextPagesBreakOnlyWhileRowsRemain) {
  struct Case {
    std::size_t rows;
    std::size_t pages;
  } cases[] = {{0, 0}, {1, 1}, {56, 1}, {57, 1}, {58, 2}, {114, 2}, {115, 3}};
  for (const Case& c : cases) {
    out_.jobs.clear();
    std::vector<std::string> rows(c.rows, "   1)     C1   0.10000  0.20000");
    printText(rows);
    ASSERT_EQ(out_.jobs.size(), 1u);
    const JobRecord& job = out_.jobs[0];
    EXPECT_EQ(job.units, PageUnits::Points);
    EXPECT_EQ(job.pageBreaks.size(), c.pages == 0 ? 0 : c.pages - 1) << c.rows;
    std::size_t texts = 0;
    for (const DrawOp& op : job.ops)
      if (op.kind == DrawOp::Text) {
        ++texts;
        // Every row is drawn 36 points from the left edge, at a height between 36 and 720 points.
        EXPECT_EQ(op.v.at(0), 36);
        EXPECT_GE(op.v.at(1), 36);
        EXPECT_LE(op.v.at(1), 36 + 684);
      }
    EXPECT_EQ(texts, c.rows);
  }
}

// At 6 units per character, width 60 holds 10 characters. A row breaks at the last blank that
// fits, or mid-word when it has no blank. A carriage return always breaks, and an empty row stays
// an empty line. A width narrower than one character still places one character per line.
TEST(LayoutText, WideRowsBreakAtABlankThatFits) {
  auto measure = [](const std::string& s) { return 6.0 * double(s.size()); };
  struct Case {
    std::vector<std::string> rows;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {{"alpha beta gamma"}, 60, {"alpha beta", "gamma"}},
      {{"abcdefghijklmnop"}, 60, {"abcdefghij", "klmnop"}},
      {{"exactly ten"}, 66, {"exactly ten"}},
      {{"", "a"}, 60, {"", "a"}},
      {{"one\rtwo"}, 60, {"one", "two"}},
      {{"abc"}, 1, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    const auto pages = layoutText(c.rows, c.width, 1000, 12, measure);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], c.lines) << c.rows[0];
  }
}

TEST(LayoutText, MultiByteCharactersStayWhole) {
  // "Å" is two bytes; the measure counts characters.
  auto measure = [](const std::string& s) {
    double n = 0;
    for (unsigned char ch : s)
      if ((ch & 0xC0) != 0x80) n += 1;
    return n;
  };
  // At two characters per line, five two-byte characters give lines of 2, 2 and 1, and no
  // character is split between its bytes.
  const auto pages = layoutText({"ÅÅÅÅÅ"}, 2, 1000, 1, measure);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"ÅÅ", "ÅÅ", "Å"}));
}

// Each choice's label must begin with its own size written as width x height followed by " (". The
// index equal to the number of choices has no size, and index -1 has an empty label.
TEST(PlotWindowSize, EachChoiceIsNamedByItsSize) {
  for (std::int64_t k = 0; k < kelvaro::plotWindowSizeChoices; ++k) {
    const auto size = kelvaro::plotWindowSizeOf(k);
    ASSERT_TRUE(size.has_value()) << k;
    const std::string named =
        std::to_string(size->width) + "x" + std::to_string(size->height) + " (";
    EXPECT_EQ(std::string(kelvaro::plotWindowSizeLabel(k)).rfind(named, 0), 0u) << k;
  }
  EXPECT_FALSE(kelvaro::plotWindowSizeOf(kelvaro::plotWindowSizeChoices).has_value());
  EXPECT_STREQ(kelvaro::plotWindowSizeLabel(-1), "");
}

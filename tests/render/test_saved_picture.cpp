// A structure saved and loaded back, as after a restart, draws the same picture operation for
// operation, whatever was done to it before the save.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "files/cifimport.h"
#include "files/structurefile.h"
#include "model/cellselection.h"
#include "model/orientation.h"
#include "model/search.h"
#include "model/selection.h"
#include "render/key.h"
#include "render/plot.h"
#include "render/rotation.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

std::string fixtureText() {
  std::ifstream in(std::string(KELVARO_TEST_DATA) + "/plot_structure.zrv", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The fixture with a coordinate and an isotropic atom's U typed with seven decimals.
std::string moreDigits() {
  std::string text = fixtureText();
  for (const auto& [from, to] : {std::pair<std::string, std::string>{" 0.12345,", " 0.1234567,"},
                                 {" 0.03500,  0.00000", " 0.0351234,  0.00000"}})
    text.replace(text.find(from), from.size(), to);
  return text;
}

void turn() {
  rotate(1, 0.3f);
  rotate(2, 0.7f);
  rotate(3, -0.2f);
}

void unitCellWithCorners() {
  Vec3 centre;
  centre(1) = centre(2) = centre(3) = 0.5f;
  ASSERT_EQ(unitCellCommand(centre, false, true), CellOutcome::Done);
}

/// The first operation in which two drawings differ, or -1.
long firstDifference(const RecordingSurface& x, const RecordingSurface& y) {
  const std::size_t n = std::min(x.ops.size(), y.ops.size());
  for (std::size_t i = 0; i < n; ++i) {
    const DrawOp &p = x.ops[i], &q = y.ops[i];
    if (p.kind != q.kind || !(p.color == q.color) || p.v != q.v || p.points != q.points ||
        p.text != q.text)
      return static_cast<long>(i);
  }
  return x.ops.size() == y.ops.size() ? -1 : static_cast<long>(n);
}

class SavedPicture : public RenderTest {};

TEST_F(SavedPicture, LoadedBackDrawsTheSamePicture) {
  const struct {
    const char* what;
    std::function<void()> before;
  } cases[] = {
      {"as loaded", [] {}},
      // Spheres keep the axes of the view in which their thermal values were worked out.
      {"turned", turn},
      {"the unit cell with its Origin corners", unitCellWithCorners},
      {"the unit cell with its Origin corners, then turned",
       [] {
         unitCellWithCorners();
         turn();
       }},
      {"turned, the unit cell with its Origin corners, the drawing origin at their centroid",
       [] {
         turn();
         unitCellWithCorners();
         origin(0);
       }},
      {"values with more digits than the file's columns show",
       [] {
         ASSERT_TRUE(openText(moreDigits(), "typed.zrv"));
         turn();
         scal2 = 1.5382f;  // the start value
         scal3 = 1.25f;
         pf = 4.5f;
       }},
  };
  const bool options[][2] = {{false, false}, {true, true}};  // perspective, stereo pair
  for (const auto& k : cases) {
    for (const auto& o : options) {
      SCOPED_TRACE(k.what + std::string(o[0] ? ", in perspective as a stereo pair" : ""));
      Module1::reset();
      ui.plot.perspective = o[0];
      ui.plot.stereo = o[1];
      ASSERT_TRUE(openText(fixtureText(), "before.zrv"));
      k.before();
      RecordingSurface saved(800, 600);
      graph(saved);
      const std::string text = structureText();

      Module1::reset();  // a new start of the program
      ASSERT_TRUE(openText(text, "after.zrv"));
      RecordingSurface loaded(800, 600);
      graph(loaded);
      EXPECT_GT(saved.ops.size(), 500u);
      EXPECT_EQ(firstDifference(saved, loaded), -1);
    }
  }
  EXPECT_TRUE(ui.messages.empty());
}

/// What Quick Start does to the model: every atom of the parameter list chosen, the view onto
/// their best plane, one bond instruction for every pair from 0.9 to 1.7 Å.
void quickStart() {
  ar(1) = designatorCode(1);
  ar(2) = designatorCode(natom);
  ar(3) = 1;
  ar(4) = natom;
  quest = "Choose";
  runstore();
  bestplane(0);
  nc = 1;
  const float bond[9] = {1, float(natom), 1, float(natom), 1.7f, 0.9f, 0.04f, 5, 1};
  for (Int j = 1; j <= 9; ++j) c(1, j) = bond[j - 1];
}

/// Grow: the images within 2 Å of every selected atom are chosen too.
void grow() {
  ar(1) = designatorCode(1);
  ar(2) = designatorCode(natom, nsym, 4, 4, 4);
  ar(3) = 1;
  ar(4) = natom;
  ar5 = 2.0f;
  quest = "Grow";
  search();
}

/// Remove: the first two atoms' positions leave the selection.
void removeFirstAtoms() {
  ar(1) = designatorCode(1);
  ar(2) = designatorCode(std::min<Int>(2, natom));
  quest = "Remove";
  runstore();
}

/// The report rows of a Distances (or Angles) command from every atom to every atom.
std::vector<std::string> listed(RecordingUi& ui, const char* command, float limit) {
  ui.list.RemoveAllRows();
  ar(1) = 1;
  ar(2) = natom;
  ar(3) = 1;
  ar(4) = natom;
  ar5 = limit;
  quest = command;
  search();
  return ui.list.rows;
}

/// Everything the user sees of a structure: the plot, the key and the geometry listings.
struct Seen {
  RecordingSurface plot{800, 600}, key{300, 600};
  std::vector<std::string> distances, angles;
};

Seen seen(RecordingUi& ui) {
  Seen s;
  graph(s.plot);
  Module1::key(s.key);
  s.distances = listed(ui, "Distances", 2.5f);
  s.angles = listed(ui, "Angles", 2.0f);
  return s;
}

/// A structure file as Load keeps it: an atom without thermal values comes back as a sphere of
/// 0.2 Å (type 7), which draws as the atom did.
std::string asLoaded(std::string text) {
  const std::string none = " 0.00000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 6\n";
  const std::string sphere = " 0.20000,  0.00000,  0.00000,  0.00000,  0.00000,  0.00000, 7\n";
  for (std::size_t at = text.find(none); at != std::string::npos; at = text.find(none, at))
    text.replace(at, none.size(), sphere);
  return text;
}

TEST_F(SavedPicture, RealStructuresComeBackAsTheyWereAfterEachCommand) {
  // Every structure of the CIF files, imported and then changed command after command: after each
  // command it is saved and loaded back as after a restart, and draws, keys and lists the same.
  std::vector<std::filesystem::path> cifs;
  const std::filesystem::path folder = std::filesystem::path(KELVARO_TEST_DATA) / "cif";
  for (const auto& sub : {folder, folder / "derived"})
    for (const auto& entry : std::filesystem::directory_iterator(sub))
      if (entry.path().extension() == ".cif") cifs.push_back(entry.path());
  std::sort(cifs.begin(), cifs.end());
  ASSERT_GE(cifs.size(), 10u);

  const struct {
    const char* what;
    std::function<void()> command;
  } commands[] = {
      {"imported", [] {}},
      {"Quick Start", quickStart},
      {"turned", turn},
      {"grown", grow},
      {"the unit cell with its Origin corners", unitCellWithCorners},
      {"the first atoms removed", removeFirstAtoms},
      {"turned again", turn},
  };
  ui.plot = {true, true, true, true};  // names, perspective, stereo pair, codes
  for (const auto& cif : cifs) {
    SCOPED_TRACE(cif.filename().string());
    Module1::reset();
    ParamFields fields;
    ASSERT_TRUE(importCifFile(cif.string(), fields));
    for (const auto& step : commands) {
      SCOPED_TRACE(step.what);
      step.command();
      const Seen before = seen(ui);
      const std::string text = structureText();

      Module1::reset();  // a new start of the program
      ASSERT_TRUE(openText(text, "after.zrv"));
      const Seen after = seen(ui);
      EXPECT_EQ(firstDifference(before.plot, after.plot), -1);
      EXPECT_EQ(firstDifference(before.key, after.key), -1);
      EXPECT_EQ(after.distances, before.distances);
      EXPECT_EQ(after.angles, before.angles);
      EXPECT_EQ(structureText(), asLoaded(text));
    }
  }
}

}  // namespace
}  // namespace kelvaro::test

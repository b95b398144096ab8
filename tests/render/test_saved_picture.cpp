// A structure saved and loaded back, as after a restart, draws the same picture operation for
// operation, whatever was done to it before the save.

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "files/structurefile.h"
#include "model/cellselection.h"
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

}  // namespace
}  // namespace kelvaro::test

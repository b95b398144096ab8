// One bond drawn as a line or as a cylinder cut at its two atoms.

#include <cmath>

#include "model/bondtable.h"
#include "model/viewcoords.h"
#include "render/bonddraw.h"
#include "render/frame.h"
#include "render/projection.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

// Two spherical atoms of radius 0.3 Å, atom 2 at fractional (x, y, z) from atom 1 at the origin,
// drawn at 100 pixels per Å on 800 x 600 with the ellipsoid scale factor 1.
class BondDraw : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    cubicCell();
    fixedScale(100);
  }

  void pair(float x, float y, float z, float radius = 0.3f) {
    natom = latom = 0;
    addAtom("C1", 0, 0, 0, radius);
    addAtom("C2", x, y, z, radius);
    select(1);
    select(2);
    cartesian(0);
    scale(g);
  }

  // Bond list row 1 between the two atoms, by instruction 1.
  void instruction(float radius, float lines, float colour) {
    nc = 0;
    addBond(1, 2, 1, 2, 5, 0, radius, lines, colour);
    nbonds = 1;
    bonds(1, 1) = (catom(3, 1) + catom(3, 2)) / 2;
    bonds(1, 2) = 1;
    bonds(1, 3) = 2;
    bonds(1, 4) = 1;
  }

  RecordingSurface g{800, 600};
};

TEST_F(BondDraw, OneLineJoinsTheTwoAtoms) {
  for (const float lines : {1.0f, 1.5f, 0.5f})
    for (const float colour : {4.0f, 14.0f}) {
      pair(0.15f, 0, 0);
      instruction(0.05f, lines, colour);
      g.ops.clear();
      drawbond(1, g, &ui.list);
      ASSERT_EQ(g.ops.size(), 2u);
      EXPECT_EQ(g.ops[0].color, kolor(4));
      ASSERT_EQ(g.ops[1].kind, DrawOp::Line);
      EXPECT_EQ(g.ops[1].v,
                (std::vector<double>{catom(4, 1), catom(5, 1), catom(4, 2), catom(5, 2)}));
    }
}

TEST_F(BondDraw, LinesAlongTheCylinder) {
  struct Case {
    float lines;
    std::size_t along;
  };
  const Case cases[] = {{2, 2},  {3, 3},    {0, 1},  {4, 5}, {5, 9},
                        {6, 17}, {2.7f, 2}, {9, 17}, {-3, 1}};
  for (const Case& k : cases) {
    pair(0.15f, 0, 0);
    instruction(0.05f, k.lines, 4);
    g.ops.clear();
    drawbond(1, g, &ui.list);
    const auto polygons = g.only(DrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u) << k.lines;
    EXPECT_EQ(polygons[0].points.size(), 2u * 62u) << k.lines;
    EXPECT_EQ(g.count(DrawOp::Line), 16 + k.along) << k.lines;
  }
}

TEST_F(BondDraw, PlainOrSolidColour) {
  struct Case {
    float code;
    Color fill, stroke;
  };
  const Color blue{51, 51, 255}, black{0, 0, 0}, whiteC{255, 255, 255};
  // A colour index of 0 draws in colour 1; white 10 has no fill of its own, 20 is solid.
  for (const Case& k : {Case{4, whiteC, blue}, Case{14, blue, black}, Case{10, whiteC, black},
                        Case{20, black, black}, Case{0, whiteC, black}}) {
    pair(0.15f, 0, 0);
    instruction(0.05f, 3, k.code);
    g.ops.clear();
    drawbond(1, g, &ui.list);
    EXPECT_EQ(g.only(DrawOp::Polygon)[0].color, k.fill);
    for (const auto& l : g.only(DrawOp::Line)) EXPECT_EQ(l.color, k.stroke);
  }
}

TEST_F(BondDraw, AStoreWithoutChangesKeepsTheLook) {
  // Colours the editor has no button for: it shows them as the drawing reads them.
  for (const float code : {0.0f, 10.0f, 20.0f, 25.0f, 30.0f, -4.0f, 10.5f, 14.0f}) {
    pair(0.15f, 0, 0);
    instruction(0.05f, 3, code);
    g.ops.clear();
    drawbond(1, g, &ui.list);
    const std::vector<DrawOp> before = g.ops;
    ASSERT_TRUE(storeInstruction(1, showInstruction(1)));
    g.ops.clear();
    drawbond(1, g, &ui.list);
    ASSERT_EQ(g.ops.size(), before.size()) << code;
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(g.ops[i].color, before[i].color) << code;
  }
}

TEST_F(BondDraw, TheFarEndIsOutlinedAtTheAtomFartherFromTheViewer) {
  struct Case {
    const char* what;
    float x, y, z;  // atom 2, fractional, from atom 1 at the origin
    float view;     // perspective distance, 0 for parallel
    bool swapped;   // the bond list names atom 2 first
    Int farRow;     // the atom whose end carries the far-end curve
  };
  const Case cases[] = {
      {"atom 2 farther", 0.15f, 0, 0.05f, 0, false, 2},
      {"atom 2 farther, listed first", 0.15f, 0, 0.05f, 0, true, 2},
      {"same depth: the list's order", 0.15f, 0, 0, 0, false, 2},
      {"same depth, listed the other way", 0.15f, 0, 0, 0, true, 1},
      // Atom 2 has the larger depth (1 Å) but, 10 Å off the axis, lies farther from the eye.
      {"parallel: by depth", -1, 0, -0.1f, 0, false, 1},
      {"perspective: by distance from the eye", -1, 0, -0.1f, 30, false, 2},
  };
  for (const Case& k : cases) {
    view = k.view;
    pair(k.x, k.y, k.z);
    // The cell's 90 degrees are not exact in Single: make equal depths exactly equal.
    if (k.z == 0) catom(3, 2) = catom(3, 1);
    instruction(0.05f, 2, 4);
    if (k.swapped) {
      bonds(1, 2) = 2;
      bonds(1, 3) = 1;
    }
    g.ops.clear();
    drawbond(1, g, &ui.list);
    const auto lines = g.only(DrawOp::Line);
    ASSERT_EQ(lines.size(), 16u + 2u) << k.what;
    const Int nearRow = 3 - k.farRow;
    for (std::size_t i = 0; i < 16; ++i)
      for (int end = 0; end < 2; ++end) {
        const double x = lines[i].v[2 * end], y = lines[i].v[2 * end + 1];
        EXPECT_LT(std::hypot(x - catom(4, k.farRow), y - catom(5, k.farRow)),
                  std::hypot(x - catom(4, nearRow), y - catom(5, nearRow)))
            << k.what << " line " << i;
      }
  }
}

TEST_F(BondDraw, ABondTowardTheViewerWidensAtItsNearEnd) {
  // Radius 0.05 Å at 100 px per Å: a band 10 px wide in the picture plane. Tilted so that the
  // cosine between the bond and the line of sight is g, the near end is 1 + 0.375 g and the far end
  // 1 - 0.375 g times as wide.
  struct Case {
    float z;  // fractional depth offset of atom 2; its x offset is 0.15
    double g;
  };
  for (const Case k :
       {Case{0, 0}, Case{0.1f, 1 / std::hypot(1.5, 1.0)}, Case{0.3f, 3 / std::hypot(1.5, 3.0)}}) {
    pair(0.15f, 0, k.z);
    instruction(0.05f, 2, 4);
    drawbond(1, g, &ui.list);
    ASSERT_EQ(g.count(DrawOp::Polygon), 1u) << k.z;
    g.ops.clear();
    const double nearWidth = std::hypot(dp(1, 1) - dp(1, 65), dp(2, 1) - dp(2, 65));
    const double farWidth = std::hypot(dp(1, 2) - dp(1, 66), dp(2, 2) - dp(2, 66));
    EXPECT_NEAR(nearWidth, 10 * (1 + 0.375 * k.g), 0.01) << k.z;
    EXPECT_NEAR(farWidth, 10 * (1 - 0.375 * k.g), 0.01) << k.z;
  }
}

TEST_F(BondDraw, TheFarEndLiesOnTheScaledEllipsoid) {
  scal2 = 1.5382f;
  // Atom 2 lies farther away: the bond leaves it on the side facing the viewer, so every far end
  // point is on its sphere of radius 0.3 x scal2.
  pair(0.15f, 0.05f, 0.05f);
  instruction(0.05f, 2, 4);
  drawbond(1, g, &ui.list);
  ASSERT_EQ(g.count(DrawOp::Polygon), 1u);
  for (Int m = 0; m <= 16; ++m) {
    const Int farPt = 1 + 4 * m;
    EXPECT_NEAR(std::hypot(d(1, farPt), d(2, farPt), d(3, farPt)), 0.3 * 1.5382, 1e-4) << m;
  }
}

TEST_F(BondDraw, BehindTheNearAtomTheCylinderComesOutOfItsOutline) {
  // Atom 2 lies farther away: the bond leaves the nearer atom 1 on its hidden side, so the near
  // end is cut at atom 1's outline on the screen (30 pixels round its centre).
  pair(-0.1f, 0, 0.1f);
  instruction(0.05f, 2, 4);
  drawbond(1, g, &ui.list);
  ASSERT_EQ(g.count(DrawOp::Polygon), 1u);
  for (Int m = 0; m <= 16; ++m)
    EXPECT_NEAR(std::hypot(dp(1, 1 + 4 * m) - catom(4, 1), dp(2, 1 + 4 * m) - catom(5, 1)), 30,
                0.05)
        << m;

  // In perspective the cut follows the cone from the eye; the band is drawn all the same.
  view = 30;
  scale(g);
  g.ops.clear();
  drawbond(1, g, &ui.list);
  const auto polygons = g.only(DrawOp::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  for (const int v : polygons[0].points) EXPECT_LT(std::abs(v), 1000);
  EXPECT_TRUE(ui.list.rows.empty());
}

TEST_F(BondDraw, ACylinderWiderThanItsAtomsIsReported) {
  pair(0.15f, 0, 0);
  instruction(0.5f, 2, 4);
  ui.list.rows = {"earlier report"};
  drawbond(1, g, &ui.list);
  EXPECT_TRUE(g.ops.empty());
  EXPECT_EQ(bonderrorflag, 1);
  const std::string row = "    C1 (      1) to     C2 (      2)";
  EXPECT_EQ(ui.list.rows, (std::vector<std::string>{msgBondTooThick, row}));
  // A further failing bond of the same drawing adds its row only.
  drawbond(1, g, &ui.list);
  EXPECT_EQ(ui.list.rows, (std::vector<std::string>{msgBondTooThick, row, row}));
  EXPECT_EQ(ui.list.clears, 1);
}

TEST_F(BondDraw, AFailingBondWithoutAListWritesNothing) {
  pair(0.15f, 0, 0);
  instruction(0.5f, 2, 4);
  drawbond(1, g, nullptr);
  EXPECT_TRUE(g.ops.empty());
  EXPECT_EQ(bonderrorflag, 0);
}

TEST_F(BondDraw, BondsThatCannotBeCutAreLeftOutSilently) {
  struct Case {
    const char* what;
    float x, y, z;
  };
  // Along the line of sight; and two atoms at one place, where the bond has no direction.
  for (const Case& k : {Case{"end-on", 0, 0, 0.15f}, Case{"no length", 0, 0, 0}}) {
    pair(k.x, k.y, k.z);
    instruction(0.05f, 2, 4);
    g.ops.clear();
    drawbond(1, g, &ui.list);
    EXPECT_TRUE(g.ops.empty()) << k.what;
    EXPECT_TRUE(ui.list.rows.empty()) << k.what;
    EXPECT_EQ(bonderrorflag, 0) << k.what;
  }
}

}  // namespace
}  // namespace kelvaro::test

// The whole plot: background, font, depth order of atoms and bonds, labels, stereo pair,
// perspective, bond warnings and the bond capacity message.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "render/bonddraw.h"
#include "render/plot.h"
#include "render/rotation.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

class Plot : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    cubicCell();
  }

  // Index of the first operation of a kind in a colour, or -1.
  static long find(const RecordingSurface& g, DrawOp::Kind kind, Color color) {
    const auto it = std::find_if(g.ops.begin(), g.ops.end(), [&](const DrawOp& op) {
      return op.kind == kind && op.color == color;
    });
    return it == g.ops.end() ? -1 : static_cast<long>(it - g.ops.begin());
  }

  // 50 atoms within a few Å of one another, each bonded to every other: 1225 pairs for a list
  // of 1200.
  static void fiftyAtomsAllBonded() {
    for (int i = 0; i < 50; ++i) {
      const auto f = static_cast<float>(i);
      addAtom("C" + std::to_string(i + 1), 0.02f * std::fmod(f, 7), 0.02f * std::fmod(f, 5),
              0.2f - 0.008f * f, 0.05f);
      select(i + 1);
    }
    addBond(1, 50, 1, 50, 10, 0, 0.01f, 1, 4);
  }

  // Mean x of the polygons' vertices, one value per polygon.
  static std::vector<double> polygonCentresX(const RecordingSurface& g) {
    std::vector<double> out;
    for (const auto& op : g.only(DrawOp::Polygon)) {
      double sum = 0;
      for (std::size_t i = 0; i < op.points.size(); i += 2) sum += op.points[i];
      out.push_back(sum / static_cast<double>(op.points.size() / 2));
    }
    return out;
  }
};

TEST_F(Plot, BeginsWithTheBackgroundAndTheFont) {
  struct Case {
    int w, h;
    double font;
  };
  for (const Case k :
       {Case{800, 600, 15}, Case{3200, 2400, 60}, Case{600, 1000, 15}, Case{100, 30, 1}}) {
    RecordingSurface g(k.w, k.h);
    graph(g);  // no atom selected: the white background only
    ASSERT_EQ(g.ops.size(), 5u);
    EXPECT_EQ(g.ops[0].kind, DrawOp::SetColor);
    EXPECT_EQ(g.ops[0].color, (Color{255, 255, 255}));
    EXPECT_EQ(g.ops[1].kind, DrawOp::FillRect);
    EXPECT_EQ(g.ops[1].v,
              (std::vector<double>{0, 0, static_cast<double>(k.w), static_cast<double>(k.h)}));
    EXPECT_EQ(g.ops[2].color, (Color{1, 1, 1}));
    EXPECT_EQ(g.ops[3].text, "Helvetica,Arial");
    EXPECT_EQ(g.ops[4].v[0], k.font) << k.w << "x" << k.h;
  }
}

TEST_F(Plot, ABondIsDrawnJustBeforeTheFirstAtomInFrontOfItsMiddle) {
  // Depths: atom 1 -1, atom 2 3 (bond 1-2: key 1), atom 3 0.5, atom 4 1.0.
  addAtom("A", 0.1f, 0, 0.1f, 0.1f, 122);
  addAtom("B", 0.1f, 0.05f, -0.3f, 0.1f, 132);
  addAtom("C", -0.1f, 0, -0.05f, 0.1f, 152);
  addAtom("D", -0.1f, 0.1f, -0.1f, 0.1f, 162);
  for (Int n = 1; n <= 4; ++n) select(n);
  addBond(1, 1, 2, 2, 5, 0, 0.05f, 1, 4);
  RecordingSurface g(800, 600);
  graph(g);
  const long a = find(g, DrawOp::Polygon, kolor(2)), b = find(g, DrawOp::Polygon, kolor(3));
  const long c3 = find(g, DrawOp::Polygon, kolor(5)), d4 = find(g, DrawOp::Polygon, kolor(6));
  const long bond = find(g, DrawOp::Line, kolor(4));
  ASSERT_TRUE(a >= 0 && b >= 0 && c3 >= 0 && d4 >= 0 && bond >= 0);
  EXPECT_LT(a, c3);
  EXPECT_LT(c3, bond);
  EXPECT_LT(bond, d4);
  EXPECT_LT(d4, b);
  EXPECT_EQ(nbonds, 1);
  EXPECT_FLOAT_EQ(bonds(1, 1), 1);
  // The drawing table is left in drawing order, farthest first.
  EXPECT_EQ(catomid(1), 1);
  EXPECT_EQ(catomid(4), 2);
}

TEST_F(Plot, NameAndCodeLabelsAreCentredHalfALineApart) {
  addAtom("O1", 0.1f, 0.05f, 0, 0.1f);
  addAtom("C2", -0.1f, 0, 0, 0.1f);
  select(155501);
  select(255501);
  struct Case {
    bool name, code;
    std::vector<std::string> texts;      // for the row of atom 1 in drawing order
    std::vector<double> baselineOffset;  // in text heights below the atom's centre
  };
  const Case cases[] = {{true, false, {"O1"}, {1.0 / 3}},
                        {false, true, {"155501"}, {1.0 / 3}},
                        {true, true, {"O1", "155501"}, {1.0 / 3 - 0.5, 1.0 / 3 + 0.5}},
                        {false, false, {}, {}}};
  for (const Case& k : cases) {
    ui.plot.name = k.name;
    ui.plot.code = k.code;
    RecordingSurface g(800, 600);
    graph(g);
    const auto texts = g.only(DrawOp::Text);
    ASSERT_EQ(texts.size(), 2 * k.texts.size());
    const Int row = catomid(1) == 155501 ? 1 : 2;
    for (std::size_t t = 0; t < k.texts.size(); ++t) {
      const DrawOp& op = texts[static_cast<std::size_t>(row - 1) * k.texts.size() + t];
      EXPECT_EQ(op.text, k.texts[t]);
      EXPECT_EQ(op.color, (Color{1, 1, 1}));
      EXPECT_NEAR(op.v[0] + g.textWidth(op.text) / 2, catom(4, row), 1e-3);
      EXPECT_NEAR(op.v[1] - catom(5, row), k.baselineOffset[t] * g.textHeight(), 1e-3);
    }
  }
}

TEST_F(Plot, StereoPairTurnsEachImageAboutTheVertical) {
  addAtom("C1", 0, 0, 0, 0.1f);
  addAtom("C2", 0.1f, 0, 0, 0.1f);
  select(1);
  select(2);
  stereorotation = 3;
  ui.plot.stereo = true;
  ui.plot.name = true;
  RecordingSurface g(800, 600);
  graph(g);
  EXPECT_EQ(stereo, 2);
  EXPECT_EQ(istereo, 2);
  // The atom at the origin is drawn at the centre of each half.
  std::vector<double> centres = polygonCentresX(g);
  ASSERT_EQ(centres.size(), 4u);
  EXPECT_EQ(std::count_if(centres.begin(), centres.end(),
                          [](double x) { return std::fabs(x - 200.5) < 1; }),
            1);
  EXPECT_EQ(std::count_if(centres.begin(), centres.end(),
                          [](double x) { return std::fabs(x - 600.5) < 1; }),
            1);
  EXPECT_EQ(g.count(DrawOp::Text), 4u);
  // The frame left behind is that of the right image: turned by -3 degrees.
  const double t = -3 * std::numbers::pi / 180;
  for (Int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(wrkv(i, 1), std::cos(t) * refv(i, 1) + std::sin(t) * refv(i, 3), 1e-6);
    EXPECT_NEAR(wrkv(i, 3), -std::sin(t) * refv(i, 1) + std::cos(t) * refv(i, 3), 1e-6);
    EXPECT_EQ(wrkv(i, 2), refv(i, 2));
  }
}

TEST_F(Plot, InPerspectiveTheNearerAtomIsLargerAndFartherOut) {
  // Two equal spheres 2 Å either side of the centre, at depths +5 and -5 Å (fractional z is
  // measured away from the viewer). From 30 Å the nearer is 35 / 25 = 1.4 times as large and as
  // far from the centre as the farther one; in parallel projection they are alike.
  addAtom("N", 0.2f, 0, -0.5f, 0.3f, 14);
  addAtom("F", -0.2f, 0, 0.5f, 0.3f, 14);
  select(1);
  select(2);
  struct Case {
    bool perspective;
    double ratio;
  };
  for (const Case k : {Case{false, 1.0}, Case{true, 1.4}}) {
    ui.plot.perspective = k.perspective;
    RecordingSurface g(800, 600);
    graph(g);
    const auto polygons = g.only(DrawOp::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    // Drawn back to front: the farther atom first.
    const auto width = [](const DrawOp& op) {
      int lo = op.points[0], hi = op.points[0];
      for (std::size_t i = 0; i < op.points.size(); i += 2) {
        lo = std::min(lo, op.points[i]);
        hi = std::max(hi, op.points[i]);
      }
      return static_cast<double>(hi - lo);
    };
    EXPECT_NEAR(width(polygons[1]) / width(polygons[0]), k.ratio, 0.03) << k.perspective;
    EXPECT_EQ(catomid(2), 1);
    EXPECT_NEAR((catom(4, 2) - 400) / (400 - catom(4, 1)), k.ratio, 1e-4) << k.perspective;
  }
}

TEST_F(Plot, DrawingStateLeftBehind) {
  addAtom("C1", 0, 0, 0, 0.1f);
  select(1);
  autoscale = 0;
  ui.plot.perspective = true;
  RecordingSurface g(800, 600);
  graph(g);
  EXPECT_EQ(view, 30);
  EXPECT_EQ(stereo, 1);
  EXPECT_EQ(istereo, 1);
  EXPECT_EQ(autoscale, 1);
  EXPECT_FLOAT_EQ(scal1, 255);  // one atom at the origin: an extent of 1 Å
  ui.plot.perspective = false;
  graph(g);
  EXPECT_EQ(view, 0);
}

TEST_F(Plot, ThickBondWarningsAreClearedByTheNextDrawing) {
  addAtom("C1", 0, 0, 0, 0.1f);
  addAtom("C2", 0.15f, 0, 0, 0.1f);
  select(1);
  select(2);
  addBond(1, 2, 1, 2, 2, 0, 0.5f, 2, 4);
  RecordingSurface g(800, 600);
  graph(g);
  ASSERT_EQ(ui.list.rows.size(), 2u);
  EXPECT_EQ(ui.list.rows[0], msgBondTooThick);
  EXPECT_EQ(bonderrorflag, 1);

  c(1, 7) = 0.02f;
  graph(g);
  EXPECT_TRUE(ui.list.rows.empty());
  EXPECT_EQ(ui.list.clears, 2);
  EXPECT_EQ(bonderrorflag, 0);
  EXPECT_EQ(g.count(DrawOp::Polygon), 2u + 2u + 1u);  // two drawings of two atoms, one bond
}

TEST_F(Plot, AFullBondListIsSaidOnceAndStillDrawnInDepthOrder) {
  fiftyAtomsAllBonded();
  for (const bool pair : {true, false}) {
    ui.messages.clear();
    ui.plot.stereo = pair;
    c(1, 7) = pair ? 0.01f : 0.02f;  // a changed instruction: the list is new
    RecordingSurface g(800, 600);
    graph(g);
    EXPECT_EQ(ui.messages, std::vector<std::string>{msgTooManyBonds}) << pair;
    EXPECT_EQ(nbonds, 1200);
    for (Int r = 2; r <= nbonds; ++r) ASSERT_LE(bonds(r - 1, 1), bonds(r, 1)) << r;
    std::size_t bondLines = 0;
    for (const auto& op : g.only(DrawOp::Line)) bondLines += op.color == kolor(4);
    EXPECT_EQ(bondLines, 1200u * (pair ? 2u : 1u)) << pair;
  }
}

// Redrawing the same bonds (an expose, a resize, a turned view, a stereo pair, a picture) says
// nothing more; a change of what the bonds are found from says it again.
TEST_F(Plot, AFullBondListIsSaidOncePerChangeOfWhatTheBondsComeFrom) {
  fiftyAtomsAllBonded();
  const auto draw = [](int w, int h) {
    RecordingSurface g(w, h);
    graph(g);
  };
  for (int k = 0; k < 3; ++k) draw(800, 600);
  EXPECT_EQ(ui.messages.size(), 1u);
  draw(500, 900);
  rotate(2, 0.6f);  // a turned view
  draw(800, 600);
  ui.plot.stereo = true;
  draw(800, 600);
  ui.plot.perspective = true;
  draw(800, 600);
  EXPECT_EQ(ui.messages.size(), 1u);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"bond instruction", [] { c(1, 5) = 9; }},
      {"selection", [] { atoms(1, 50) += 0.001f; }},
      {"another atom selected", [] { select(155601); }},
      {"structure", [] { pp(2, 3) += 0.01f; }},
      {"cell", [] { aa(1, 1) *= 1.01f; }},
      {"scale", [] { scal2 += 0.5f; }},
  };
  for (const Change& change : changes) {
    ui.messages.clear();
    change.apply();
    draw(800, 600);
    draw(800, 600);
    EXPECT_EQ(ui.messages, std::vector<std::string>{msgTooManyBonds}) << change.what;
  }

  // Below the capacity nothing is said; back past it, the message comes again.
  ui.messages.clear();
  const Int all = nc;
  nc = 0;
  draw(800, 600);
  nc = all;
  draw(800, 600);
  EXPECT_EQ(ui.messages, std::vector<std::string>{msgTooManyBonds});
}

}  // namespace
}  // namespace kelvaro::test

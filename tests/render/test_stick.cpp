// The stick preview of the Orient window.

#include <cmath>

#include "render/stick.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

// Fixture for the stick preview tests; each test draws on a 400 by 300 recording surface and reads
// back the recorded drawing operations.
class Stick : public RenderTest {
 protected:
  // The base fixture is set up first, then every test starts on the cubic cell with autoscale 1
  // and both Orient options off, so that cell vectors and labels are drawn only where a test turns
  // them on.
  void SetUp() override {
    RenderTest::SetUp();
    cubicCell();
    autoscale = 1;
    ui.orient = {false, false};
  }
  // Counts the recorded lines drawn in kolor(4), the colour the bonds are drawn in; the comparison
  // adds 1 for each matching line and 0 for any other, so one bond gives 1.
  static std::size_t bondLines(const RecordingSurface& g) {
    std::size_t n = 0;
    for (const auto& op : g.only(DrawOp::Line)) n += op.color == kolor(4);
    return n;
  }
};

// Each case gives a separation in Å and the number of bond lines it should produce: 1.5 lies
// inside the range and gives one line, while 0.85 falls below 0.9 and 1.75 lies above 1.7, so both
// give none.
TEST_F(Stick, JoinsAtomsBetweenPointNineAndOnePointSevenAngstrom) {
  struct Case {
    float distance;
    std::size_t lines;
  };
  for (const Case k : {Case{1.5f, 1}, Case{0.85f, 0}, Case{1.75f, 0}}) {
    // Clears the atom lists so that each case draws only its own two atoms.
    natom = latom = 0;
    addAtom("C1", 0, 0, 0, 0.1f);
    // Divides the distance in Å by 10 to turn it into a fractional x coordinate, which puts the
    // two atoms that distance apart along a.
    addAtom("C2", k.distance / 10, 0, 0, 0.1f);
    select(1);
    select(2);
    RecordingSurface g(400, 300);
    stick(g);
    EXPECT_EQ(g.count(DrawOp::Line), k.lines) << k.distance;
    EXPECT_EQ(bondLines(g), k.lines) << k.distance;
    // In every case the second recorded operation is a filled rectangle, and no polygon is drawn,
    // whether or not a bond appears.
    EXPECT_EQ(g.ops[1].kind, DrawOp::FillRect);
    EXPECT_EQ(g.count(DrawOp::Polygon), 0u);
  }
}

// Drawing must not change the bond instruction table or the atom count: this runs with zero and
// with two instructions, and with the cell vectors both off and on.
TEST_F(Stick, LeavesTheBondInstructionsAsItFoundThem) {
  addAtom("C1", 0, 0, 0, 0.1f);
  addAtom("C2", 0.15f, 0, 0, 0.1f);
  select(1);
  select(2);
  for (const Int instructions : {0, 2}) {
    nc = 0;
    c.fill(0);
    for (Int i = 0; i < instructions; ++i) addBond(1, 1, 2, 2, 3, 1, 0.2f, 5, 13);
    // Keeps a full copy of the table, so that any change stick makes to a row shows up as a
    // difference, even when the instruction count nc stays the same.
    const auto before = c;
    for (const bool cellVectors : {false, true}) {
      ui.orient.cellVectors = cellVectors;
      RecordingSurface g(400, 300);
      stick(g);
      EXPECT_EQ(nc, instructions);
      EXPECT_TRUE(c == before);
      EXPECT_EQ(latom, 2);
    }
  }
}

// For each cell edge, checks the three cell vectors drawn as lines from the origin, their white
// letters a, b and c, and the expected on-screen length of each vector in units of scal1.
TEST_F(Stick, CellVectorsFromTheOriginWithTheirLetters) {
  struct Case {
    float edge;
    double length;  // Å
  };
  for (const Case k : {Case{10, 1}, Case{5, 0.25}}) {
    cubicCell(k.edge);
    // cubicCell(k.edge) has just rebuilt the cell, so the atom lists are emptied before the one
    // centred atom is added.
    natom = latom = 0;
    addAtom("C1", 0.5f, 0.5f, 0.5f, 0.1f);
    select(1);
    ui.orient.cellVectors = true;
    RecordingSurface g(400, 300);
    stick(g);
    const auto texts = g.only(DrawOp::Text);
    const auto lines = g.only(DrawOp::Line);
    ASSERT_EQ(texts.size(), 3u);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t m = 0; m < 3; ++m) {
      EXPECT_EQ(texts[m].text, std::string(1, static_cast<char>('a' + m)));
      EXPECT_EQ(texts[m].color, (Color{1, 1, 1}));
      // Each letter stands at the end of its vector.
      EXPECT_EQ(texts[m].v[0], lines[m].v[2]);
      EXPECT_EQ(texts[m].v[1], lines[m].v[3]);
      const double pixels =
          std::hypot(lines[m].v[2] - lines[m].v[0], lines[m].v[3] - lines[m].v[1]);
      // c points away from the viewer and shows as a point.
      EXPECT_NEAR(pixels, m == 2 ? 0 : k.length * scal1, 1e-3) << k.edge << " " << m;
    }
    // The origin is the centre of the drawing table's extent.
    EXPECT_FLOAT_EQ(lines[0].v[0], catom(4, 2));
  }
}

// Pads the atom list with 997 further entries that have id 1 and x coordinates stepping by 0.001,
// leaving the cell vectors no room; no letter is drawn then, and latom reads 997 afterwards.
TEST_F(Stick, CellVectorsAreLeftOutWithoutRoomForThem) {
  addAtom("C1", 0, 0, 0, 0.1f);
  for (Int i = 1; i <= 997; ++i) {
    ++latom;
    atomsid(latom) = 1;
    atoms(1, latom) = 0.001f * static_cast<float>(i);
  }
  ui.orient.cellVectors = true;
  RecordingSurface g(400, 300);
  stick(g);
  EXPECT_EQ(g.count(DrawOp::Text), 0u);
  EXPECT_EQ(latom, 997);
}

// Each label is centred on its atom: x is the atom's screen x minus half the text width, and y is
// its screen y plus a third of the text height. A label 20 points wide therefore starts 10 points
// to the left of its atom.
TEST_F(Stick, NamesAreCentredOnTheAtoms) {
  addAtom("N1", 0.1f, 0.1f, 0, 0.1f);
  addAtom("C22", -0.1f, 0, 0, 0.1f);
  select(1);
  select(2);
  ui.orient.labels = true;
  RecordingSurface g(400, 300);
  stick(g);
  const auto texts = g.only(DrawOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  for (Int i = 1; i <= 2; ++i) {
    const auto& op = texts[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(op.text, i == 1 ? "N1" : "C22");
    EXPECT_DOUBLE_EQ(op.v[0], catom(4, i) - g.textWidth(op.text) * 0.5);
    EXPECT_DOUBLE_EQ(op.v[1], catom(5, i) + g.textHeight() / 3);
  }
}

// The stick preview resets view to 0 and stereo to 1, so only one image is drawn without
// perspective, and the single atom lands in the middle of the 400 by 300 surface, at (200, 150).
TEST_F(Stick, OneImageWithoutPerspective) {
  addAtom("C1", 0, 0, 0, 0.1f);
  select(1);
  view = 30;
  stereo = 2;
  istereo = 2;
  RecordingSurface g(400, 300);
  stick(g);
  EXPECT_EQ(view, 0);
  EXPECT_EQ(stereo, 1);
  EXPECT_FLOAT_EQ(catom(4, 1), 200);
  EXPECT_FLOAT_EQ(catom(5, 1), 150);
}

}  // namespace
}  // namespace kelvaro::test

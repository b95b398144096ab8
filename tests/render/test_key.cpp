// The key: one sample per atom style code, laid out down the middle of the surface.

#include <cmath>

#include "render/key.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

class Key : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    cubicCell();
  }
};

TEST_F(Key, LabelsCutTheNameBeforeItsNumber) {
  struct Case {
    const char* name;
    const char* label;
  };
  const Case cases[] = {{"C1", "C"}, {"Cu12", "Cu"}, {"C21", "C"}, {"O2(3)", "O"}, {"C321", "C3"},
                        {"H", "H"},  {"1A", "1A"},   {"", ""},     {"N(1)", "N"}};
  for (const Case& k : cases) EXPECT_EQ(keylabel(k.name), k.label) << k.name;
}

TEST_F(Key, OneEntryPerStyleCodeInOrderOfFirstUse) {
  addAtom("C1", 0, 0, 0, 0.2f, 12);
  addAtom("N22", 0, 0, 0, 0.2f, 22);
  addAtom("C3", 0, 0, 0, 0.2f, 12);
  addAtom("O4", 0, 0, 0, 0.2f, 112);
  RecordingSurface g(256, 532);
  key(g);
  EXPECT_EQ(g.ops[4].kind, DrawOp::SetFontSize);
  EXPECT_EQ(g.ops[4].v[0], 28);
  EXPECT_FLOAT_EQ(scal1, 45.22f);
  const auto texts = g.only(DrawOp::Text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "C");
  EXPECT_EQ(texts[1].text, "N");
  EXPECT_EQ(texts[2].text, "O");
  // Centres at 12 z / (n + 1) - 6.5 Å: -3.5, -0.5, 2.5; labels one Å of key scale to the right.
  const double centres[3] = {-3.5, -0.5, 2.5};
  for (std::size_t z = 0; z < 3; ++z) {
    EXPECT_NEAR(texts[z].v[0], 128 + 0.5 * 45.22, 1e-3);
    EXPECT_NEAR(texts[z].v[1], 266 + centres[z] * 45.22 + 28.0 / 3, 1e-3);
  }
  const auto polygons = g.only(DrawOp::Polygon);
  ASSERT_EQ(polygons.size(), 3u);
  EXPECT_EQ(polygons[2].color, kolor(1));  // 112: solid in colour 1
  // Each sample is drawn after its label, so an outline may cover the label's start.
  std::size_t lastText = 0, firstPolygon = g.ops.size();
  for (std::size_t i = 0; i < g.ops.size(); ++i) {
    if (g.ops[i].kind == DrawOp::Text && lastText == 0) lastText = i;
    if (g.ops[i].kind == DrawOp::Polygon && firstPolygon == g.ops.size()) firstPolygon = i;
  }
  EXPECT_LT(lastText, firstPolygon);
}

TEST_F(Key, SamplesAreTwiceTheirPlotSize) {
  addAtom("C1", 0.3f, 0.3f, 0.3f, 0.2f, 14);  // the key places every sample, not the atom
  RecordingSurface g(256, 532);
  key(g);
  // One entry: centre at (-0.5, -0.5) Å of key scale from the middle; radius 2 x scal2 x 0.2 Å.
  const double x0 = 128 - 0.5 * 45.22, y0 = 266 - 0.5 * 45.22, r = 2 * 1.5382 * 0.2 * 45.22;
  for (const auto& l : g.only(DrawOp::Line))
    EXPECT_NEAR(std::hypot(l.v[0] - x0, l.v[1] - y0), r, 0.01);
  EXPECT_EQ(view, 0);
  EXPECT_EQ(stereo, 1);
  EXPECT_EQ(autoscale, 1);
}

TEST_F(Key, FontGrowsWithTallSurfaces) {
  struct Case {
    int h;
    double font;
  };
  for (const Case k : {Case{532, 28}, Case{2400, 120}, Case{100, 28}, Case{570, 29}}) {
    RecordingSurface g(256, k.h);
    key(g);
    ASSERT_EQ(g.ops.size(), 5u);  // no atoms: background and font only
    EXPECT_EQ(g.ops[4].v[0], k.font) << k.h;
  }
}

TEST_F(Key, AtMostFiftyEntries) {
  for (int i = 0; i < 60; ++i)
    addAtom("C" + std::to_string(i + 1), 0, 0, 0, 0.05f, static_cast<float>(111 + i));
  RecordingSurface g(256, 5320);
  key(g);
  EXPECT_EQ(g.count(DrawOp::Text), 50u);
  EXPECT_EQ(g.count(DrawOp::Polygon), 50u);
}

}  // namespace
}  // namespace kelvaro::test

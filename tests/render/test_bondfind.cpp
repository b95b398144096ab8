// The computed bond list of one image, from the bond instructions and the drawing table.

#include "model/bondfind.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

class BondFind : public RenderTest {
protected:
  // A drawing-table row at view coordinates (x, y, z) for a plain atom number.
  static void row(Int atom, float x, float y, float z) {
    const Int r = ++latom;
    catomid(r) = atom;
    catom(1, r) = x;
    catom(2, r) = y;
    catom(3, r) = z;
  }
};

TEST_F(BondFind, WhichPairsAreKept) {
  struct Case {
    const char* what;
    float x2;      // second atom at (x2, 0, 0), first at the origin
    float o1, o2, t1, t2, dmax, dmin;
    Int found;
  };
  const Case cases[] = {
      {"inside the window", 1.5f, 1, 2, 1, 2, 2, 1, 1},
      {"exactly the maximum", 2, 1, 2, 1, 2, 2, 1, 1},
      {"exactly the minimum", 1, 1, 2, 1, 2, 2, 1, 1},
      {"beyond the maximum", 2.01f, 1, 2, 1, 2, 2, 1, 0},
      {"below the minimum", 0.99f, 1, 2, 1, 2, 2, 1, 0},
      {"runs in the other order", 1.5f, 2, 2, 1, 1, 2, 0, 1},
      {"first atom above last", 1.5f, 2, 1, 1, 2, 2, 0, 0},
      {"minimum above maximum", 1.5f, 1, 2, 1, 2, 1, 2, 0},
  };
  for (const Case& k : cases) {
    latom = 0;
    nc = 0;
    row(1, 0, 0, 0);
    row(2, k.x2, 0, 0);
    addBond(k.o1, k.o2, k.t1, k.t2, k.dmax, k.dmin, 0.1f, 1, 1);
    findbonds();
    EXPECT_EQ(nbonds, k.found) << k.what;
  }
}

TEST_F(BondFind, NothingToPair) {
  row(1, 0, 0, 0);
  row(2, 1, 0, 0);
  findbonds();  // no instruction
  EXPECT_EQ(nbonds, 0);
  addBond(1, 2, 1, 2, 2, 0, 0.1f, 1, 1);
  latom = 1;  // one atom
  findbonds();
  EXPECT_EQ(nbonds, 0);
}

TEST_F(BondFind, RowsAreSortedByMeanDepthWithTiesInTheOrderFound) {
  row(1, 0, 0, 3);
  row(2, 1, 0, 3);   // bond 1-2: key 3
  row(3, 0, 1, -1);  // bond 1-3 too long (4.1 Å); bond 3-4: key -1
  row(4, 1, 1, -1);
  addBond(1, 4, 1, 4, 1.5f, 0, 0.1f, 1, 1);
  addBond(3, 3, 4, 4, 1.5f, 0, 0.1f, 1, 1);  // finds 3-4 a second time, same key
  findbonds();
  ASSERT_EQ(nbonds, 3);
  const float expected[3][4] = {{-1, 3, 4, 1}, {-1, 3, 4, 2}, {3, 1, 2, 1}};
  for (Int r = 1; r <= 3; ++r)
    for (Int f = 1; f <= 4; ++f) EXPECT_FLOAT_EQ(bonds(r, f), expected[r - 1][f - 1]) << r << f;
}

TEST_F(BondFind, SymmetryCopiesOfOneAtomAreBonded) {
  row(155501, 0, 0, 0);
  row(155502, 1.2f, 0, 0);
  addBond(1, 1, 1, 1, 1.5f, 0, 0.1f, 1, 1);
  findbonds();
  EXPECT_EQ(nbonds, 1);
}

TEST_F(BondFind, BothAtomsMustLieInTheRuns) {
  struct Case {
    const char* what;
    Int first, second;  // atom numbers, the first at the origin, the second 1.5 Å along x
    float o1, o2, t1, t2;
    Int found;
  };
  const Case cases[] = {
      {"both in both runs", 2, 3, 1, 3, 1, 3, 1},
      {"atom 5 outside both runs", 2, 5, 1, 3, 1, 3, 0},
      {"origin-run then target-run", 2, 5, 1, 3, 4, 6, 1},
      {"target-run atom first", 5, 2, 1, 3, 4, 6, 1},
      {"both in the origin-run only", 2, 3, 1, 3, 4, 6, 0},
      {"symmetry copies count as their atom", 255502, 365503, 1, 3, 1, 3, 1},
  };
  for (const Case& k : cases) {
    latom = 0;
    nc = 0;
    row(k.first, 0, 0, 0);
    row(k.second, 1.5f, 0, 0);
    addBond(k.o1, k.o2, k.t1, k.t2, 2.0f, 0.9f, 0.04f, 5, 1);
    findbonds();
    EXPECT_EQ(nbonds, k.found) << k.what;
  }
}

TEST_F(BondFind, EachCoveringInstructionGivesItsOwnBond) {
  row(2, 0, 0, 0);
  row(5, 1.5f, 0, 0);
  addBond(1, 3, 4, 6, 2.0f, 0.9f, 0.04f, 5, 1);
  addBond(5, 5, 2, 2, 1.5f, 1.5f, 0.02f, 1, 4);  // the distance is both its limits
  addBond(1, 3, 1, 3, 2.0f, 0.9f, 0.04f, 5, 1);  // does not cover atom 5
  findbonds();
  ASSERT_EQ(nbonds, 2);
  EXPECT_EQ(bonds(1, 4), 1);
  EXPECT_EQ(bonds(2, 4), 2);
}

TEST_F(BondFind, AFullListKeepsTheFirstPairsFoundInDepthOrder) {
  // 50 atoms within 2.5 Å of one another: 1225 qualifying pairs for a list of 1200.
  for (Int i = 0; i < 50; ++i) row(1, 0.05f * static_cast<float>(i % 7), 0.05f * static_cast<float>(i % 5),
                                   2 - 0.08f * static_cast<float>(i));
  addBond(1, 1, 1, 1, 10, 0, 0.1f, 1, 1);
  findbonds();
  ASSERT_EQ(nbonds, 1200);
  // The pairs kept are the first 1200 found: the last 25 (rows 44 to 50 among themselves, and
  // four with row 43) are left out, so every row kept has one of rows 1 to 43 on its first side.
  for (Int r = 1; r <= nbonds; ++r) EXPECT_LT(bonds(r, 2), 44) << r;
  for (Int r = 2; r <= nbonds; ++r) EXPECT_LE(bonds(r - 1, 1), bonds(r, 1)) << r;
}

}  // namespace
}  // namespace kelvaro::test

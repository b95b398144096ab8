// The computed bond list of one image, from the bond instructions and the drawing table.

#include <cmath>
#include <set>
#include <utility>

#include "model/bondfind.h"
#include "model/bondtable.h"
#include "model/cellselection.h"
#include "model/viewcoords.h"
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
    float x2;  // second atom at (x2, 0, 0), first at the origin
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
  for (Int i = 0; i < 50; ++i)
    row(1, 0.05f * static_cast<float>(i % 7), 0.05f * static_cast<float>(i % 5),
        2 - 0.08f * static_cast<float>(i));
  addBond(1, 1, 1, 1, 10, 0, 0.1f, 1, 1);
  findbonds();
  ASSERT_EQ(nbonds, 1200);
  // The pairs kept are the first 1200 found: the last 25 (rows 44 to 50 among themselves, and
  // four with row 43) are left out, so every row kept has one of rows 1 to 43 on its first side.
  for (Int r = 1; r <= nbonds; ++r) EXPECT_LT(bonds(r, 2), 44) << r;
  for (Int r = 2; r <= nbonds; ++r) EXPECT_LE(bonds(r - 1, 1), bonds(r, 1)) << r;
}

// The unit cell's edges: the unit-cell command with its Origin option, then the bonds of a drawing.
class CellEdges : public BondFind {
 protected:
  static void cell(float a, float b, float c, float alpha, float beta, float gamma) {
    const float v[9] = {a, b, c, 0, 0, 0, alpha, beta, gamma};
    for (Int i = 1; i <= 9; ++i) Module1::a(i) = v[i - 1];
    unitcell();
    nsym = 1;
    for (Int i = 1; i <= 3; ++i) fs(i, i, 1) = 1;
  }
  /// The corner pairs joined, by the axis along which they differ and the instruction that joins
  /// them.
  static std::multiset<std::pair<Int, Int>> edgesFound(Int marker) {
    Vec3 centre;
    centre(1) = centre(2) = centre(3) = 0.5f;
    EXPECT_EQ(unitCellCommand(centre, false, true), CellOutcome::Done);
    EXPECT_EQ(chem(marker), "Origin");
    plainFrame();
    cartesian(0);
    findbonds();
    std::multiset<std::pair<Int, Int>> edges;
    for (Int r = 1; r <= nbonds; ++r) {
      const Int j = static_cast<Int>(bonds(r, 2)), k = static_cast<Int>(bonds(r, 3));
      if (atomlist(catomid(j)) != marker || atomlist(catomid(k)) != marker) continue;
      Vec3 p, q;
      atomcoord(catomid(j), p);
      atomcoord(catomid(k), q);
      Int axis = 0, steps = 0;
      for (Int l = 1; l <= 3; ++l)
        if (std::fabs(p(l) - q(l)) > 0.5f) {
          axis = l;
          ++steps;
        }
      edges.insert({steps == 1 ? axis : 0, static_cast<Int>(bonds(r, 4))});
    }
    return edges;
  }
};

TEST_F(CellEdges, TwelveEdgesEachOnceInEveryCell) {
  const struct {
    const char* what;
    float a, b, c, alpha, beta, gamma;
  } cells[] = {
      {"cubic", 10, 10, 10, 90, 90, 90},
      {"monoclinic", 7.5f, 9.25f, 11.125f, 90, 101.5f, 90},
      {"hexagonal: |a + b| = a", 5, 5, 8, 90, 90, 120},
      {"tetragonal, c = a times root 2: the ab face diagonal is as long as c", 5, 5, 7.0710678f, 90,
       90, 90},
      {"rhombohedral", 6, 6, 6, 70, 70, 70},
  };
  for (const auto& k : cells) {
    Module1::reset();
    cell(k.a, k.b, k.c, k.alpha, k.beta, k.gamma);
    addAtom("C1", 0.3f, 0.4f, 0.6f, 0.1f);
    const std::multiset<std::pair<Int, Int>> edges = edgesFound(2);
    // Four edges along each axis, each joined once, by the instruction of its axis.
    const std::multiset<std::pair<Int, Int>> expected = {{1, 1}, {1, 1}, {1, 1}, {1, 1},
                                                         {2, 2}, {2, 2}, {2, 2}, {2, 2},
                                                         {3, 3}, {3, 3}, {3, 3}, {3, 3}};
    EXPECT_EQ(edges, expected) << k.what;
    // The three instructions are the ones the command writes: one per axis, its edge +- 0.1 Å.
    ASSERT_EQ(nc, 3) << k.what;
    for (Int l = 1; l <= 3; ++l) {
      EXPECT_EQ(c(l, 5), static_cast<float>(double(Module1::a(l)) + 0.1)) << k.what << l;
      EXPECT_EQ(c(l, 6), static_cast<float>(double(Module1::a(l)) - 0.1)) << k.what << l;
    }
  }
}

TEST_F(CellEdges, EveryEdgeStaysDrawnWhenAnInstructionIsDeleted) {
  // In a cube each instruction reaches every edge: with the b instruction gone, the a and c
  // instructions still draw all twelve, each once.
  cell(10, 10, 10, 90, 90, 90);
  addAtom("C1", 0.3f, 0.4f, 0.6f, 0.1f);
  edgesFound(2);
  ASSERT_TRUE(deleteInstruction(2));
  findbonds();
  std::multiset<Int> byInstruction;
  for (Int r = 1; r <= nbonds; ++r) byInstruction.insert(static_cast<Int>(bonds(r, 4)));
  EXPECT_EQ(nbonds, 12);
  EXPECT_EQ(byInstruction.count(1), 4u);
  EXPECT_EQ(byInstruction.count(2), 8u);
}

TEST_F(CellEdges, OtherAtomsKeepEveryBondTheirInstructionsFind) {
  // Images of an ordinary atom, one edge apart along a diagonal of a hexagonal cell, are joined
  // as the distance says, once per covering instruction.
  cell(5, 5, 8, 90, 90, 120);
  addAtom("C1", 0, 0, 0, 0.1f);
  row(155501, 0, 0, 0);
  row(166501, 5, 0, 0);  // at a + b, 5 Å away
  addBond(1, 1, 1, 1, 5.1f, 4.9f, 0.01f, 0, 4);
  addBond(1, 1, 1, 1, 5.1f, 4.9f, 0.01f, 0, 4);
  findbonds();
  EXPECT_EQ(nbonds, 2);
}

}  // namespace
}  // namespace kelvaro::test

// One unit cell of atom positions around a typed centre, and the Origin marker with the cell's
// edges.

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <set>

#include "model/cellselection.h"
#include "model/designator.h"
#include "model/selection.h"
#include "test_selection_support.h"

namespace {

using namespace selection_test;
using Int = std::int64_t;

// The separator is the first one found among comma, tab and blank. "0.5 0.5,0.5" fails because
// after its only comma there is no second comma. Text that is not a number reads as 0, an
// overflowing number as plus or minus FLT_MAX, and an empty third field as 0. A leading comma
// fails.
TEST(CellCentre, ThreeNumbersBetweenCommasTabsOrBlanks) {
  const struct {
    const char* text;
    bool read;
    float x, y, z;
  } cases[] = {
      {"0.5,0.5,0.5", true, 0.5f, 0.5f, 0.5f},
      {"0 0 0", true, 0, 0, 0},
      {"  0.25   0.5  0.75 ", true, 0.25f, 0.5f, 0.75f},
      {"0.5, 0.5, 1", true, 0.5f, 0.5f, 1},
      {"0.1\t0.2\t0.3", true, 0.1f, 0.2f, 0.3f},
      {"1,2,3abc", true, 1, 2, 3},
      {"a,b,c", true, 0, 0, 0},
      {"0.5,0.5,", true, 0.5f, 0.5f, 0},
      {"1e50,0,-1e50", true, FLT_MAX, 0, -FLT_MAX},
      {"0.5 0.5,0.5", false, 0, 0, 0},  // the comma is found first, nothing follows it
      {"0.5,0.5", false, 0, 0, 0},
      {"0.5", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {",0.5,0.5,0.5", false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<kelvaro::Vec3> centre = M::cellCentre(c.text);
    ASSERT_EQ(centre.has_value(), c.read) << c.text;
    if (!centre) continue;
    EXPECT_EQ((*centre)(1), c.x) << c.text;
    EXPECT_EQ((*centre)(2), c.y) << c.text;
    EXPECT_EQ((*centre)(3), c.z) << c.text;
  }
}

// The unit cell is 10 Å on every edge with a single identity symmetry element, so every image is a
// lattice translation of C1 or N2.
class UnitCell : public ModelTest {
 protected:
  /// A cubic P1 cell of 10 Å with C1 at the origin and N2 inside the cell.
  void SetUp() override {
    ModelTest::SetUp();
    setCell(10, 10, 10, 90, 90, 90);
    setSymmetry({"x, y, z"});
    addAtom("C1", 0, 0, 0);
    addAtom("N2", 0.3f, 0.4f, 0.6f);
  }
  // The selected codes whose atomlist entry is the given atom, as a set so that order does not
  // matter.
  static std::set<Int> codesOfAtom(Int atom) {
    std::set<Int> codes;
    for (Int code : selectedCodes())
      if (M::atomlist(code) == atom) codes.insert(code);
    return codes;
  }
  // The eight codes of atom 1 that differ from 155501 only by a 6 in place of a 5 in any of the
  // three digits after the atom number.
  const std::set<Int> corners = {155501, 165501, 156501, 166501, 155601, 165601, 156601, 166601};
};

TEST_F(UnitCell, ChoosesEveryImageWithinHalfACellOfTheCentre) {
  // C1 at the origin lies on all eight corners of the cell around (0.5, 0.5, 0.5), so latom is 8 +
  // 1 = 9.
  ASSERT_EQ(M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), false, false), M::CellOutcome::Done);
  EXPECT_EQ(codesOfAtom(1), corners);
  EXPECT_EQ(codesOfAtom(2), std::set<Int>{255501});
  EXPECT_EQ(M::latom, 9);
  // The centre atom held for the search is gone again.
  EXPECT_EQ(M::natom, 2);
  EXPECT_EQ(M::nc, 0);
  EXPECT_EQ(M::quest, "Choose Unit Cell");
  // ar(1) is 355501, a code of atom 3, though natom is back at 2.
  EXPECT_EQ(M::ar(1), 355501);
  EXPECT_EQ(M::ar(3), 1);
  EXPECT_EQ(M::ar(4), 2);
}

TEST_F(UnitCell, ACentreAtTheOriginTakesTheCellAroundIt) {
  // Around the origin, only the untranslated image of C1 lies within half a cell.
  M::unitCellCommand(vec(0, 0, 0), false, false);
  EXPECT_EQ(codesOfAtom(1), std::set<Int>{155501});
  // N2 at (0.3, 0.4, 0.6) lies within half a cell only as its image one cell down along c.
  EXPECT_EQ(codesOfAtom(2), std::set<Int>{255401});
}

TEST_F(UnitCell, RemoveTakesTheCellOutAndAddsNothing) {
  // The code 1255501 stands for atom 12. Its position two cells out along a lies outside the cell,
  // so the remove leaves it selected.
  M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), false, false);
  M::store(1255501, vec(2, 0, 0));  // outside the cell: stays
  // In remove mode the origin option adds no marker and no edges: natom stays 2, and nc stays 0.
  ASSERT_EQ(M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), true, true), M::CellOutcome::Done);
  EXPECT_EQ(selectedCodes(), std::vector<Int>{1255501});
  EXPECT_EQ(M::natom, 2);
  EXPECT_EQ(M::nc, 0);
  EXPECT_EQ(M::quest, "Remove Unit Cell");
}

TEST_F(UnitCell, OriginMarkerAndCellEdges) {
  // The stale comment in slot 3 must be cleared. nc is 1 so that the edges land in rows 2 to 4
  // after the existing instruction.
  M::other(3) = "left by an atom deleted earlier";
  M::nc = 1;
  ASSERT_EQ(M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), false, true), M::CellOutcome::Done);
  ASSERT_EQ(M::natom, 3);
  EXPECT_EQ(M::chem(3), "Origin");
  EXPECT_EQ(M::other(3), "");
  for (Int i = 1; i <= 3; ++i) EXPECT_EQ(M::pp(i, 3), 0.0f) << i;
  // A sphere of 0.01 Å by its thermal values as well (type 7, the radius first).
  EXPECT_EQ(M::tp(1, 3), 0.01f);
  for (Int k = 2; k <= 6; ++k) EXPECT_EQ(M::tp(k, 3), 0.0f) << k;
  EXPECT_EQ(M::tp(7, 3), 7.0f);
  for (Int k = 1; k <= 3; ++k) {
    EXPECT_EQ(M::ev(k, 3), 0.01f);
    for (Int l = 1; l <= 3; ++l) EXPECT_EQ(M::pa(k, l, 3), M::refv(k, l));
  }
  EXPECT_EQ(M::kind(3), 14.0f);
  // The marker's corners are chosen although C1's images already sit on every one of them.
  EXPECT_EQ(codesOfAtom(1), corners);
  std::set<Int> originCorners;
  // The marker's corner codes are C1's codes plus 200000, that is the same translations of atom 3.
  for (Int code : corners) originCorners.insert(code + 200000);
  EXPECT_EQ(codesOfAtom(3), originCorners);
  EXPECT_EQ(M::ar(1), 355501);
  EXPECT_EQ(M::ar(2), 366601);

  ASSERT_EQ(M::nc, 4);
  // Each edge row names atom 3 in its first four columns. It keeps bonds between 9.9 and 10.1 Å,
  // the cell edge, with a 0.01 radius, 0 lines, and colour code 4.
  for (Int row = 2; row <= 4; ++row) {
    for (Int k = 1; k <= 4; ++k) EXPECT_EQ(M::c(row, k), 3.0f);
    EXPECT_EQ(M::c(row, 5), 10.1f);
    EXPECT_EQ(M::c(row, 6), 9.9f);
    EXPECT_EQ(M::c(row, 7), 0.01f);
    EXPECT_EQ(M::c(row, 8), 0.0f);
    EXPECT_EQ(M::c(row, 9), 4.0f);
  }
}

TEST_F(UnitCell, RemovingTheMarkersCornersLeavesTheAtomOnThem) {
  M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), false, true);
  M::quest = "Remove";
  M::ar(1) = 355501;
  M::ar(2) = 366601;
  // The run from 355501 to 366601 covers only atom 3's codes. C1's images stay selected at the
  // same positions, because removal goes by code.
  M::runstore();
  EXPECT_EQ(codesOfAtom(3), std::set<Int>{});
  EXPECT_EQ(codesOfAtom(1), corners);
}

TEST_F(UnitCell, TheOptionTwiceAddsTwoMarkersAndSixEdges) {
  // Each call adds its own marker and three edge rows; the second set names atom 4.
  M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), false, true);
  M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), false, true);
  EXPECT_EQ(M::natom, 4);
  EXPECT_EQ(M::chem(4), "Origin");
  EXPECT_EQ(M::nc, 6);
  EXPECT_EQ(M::c(6, 1), 4.0f);
  EXPECT_EQ(codesOfAtom(4).size(), 8u);
}

TEST_F(UnitCell, RefusedBeforeAnythingChangesWhenThereIsNoRoom) {
  const struct {
    const char* what;
    Int natom, nc;
    bool origin;
    M::CellOutcome outcome;
  } cases[] = {
      {"parameter list full", 400, 0, false, M::CellOutcome::NoAtomRoom},
      {"no room for the marker", 400, 0, true, M::CellOutcome::NoAtomRoom},
      {"two instructions free", 2, 23, true, M::CellOutcome::NoBondRoom},
      {"three free", 2, 22, true, M::CellOutcome::Done},
      {"edges not asked for", 2, 25, false, M::CellOutcome::Done},
  };
  // The checks come before any change. A full atom list refuses even without the origin option.
  // With the option, three free instruction rows are needed: 23 used leaves two and is refused, 22
  // used is accepted. latom, quest and the ar(1) sentinel must be unchanged on refusal.
  for (const auto& c : cases) {
    M::natom = c.natom;
    M::nc = c.nc;
    M::latom = 0;
    M::quest = "Choose";
    M::ar(1) = 7;
    const M::CellOutcome outcome = M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), false, c.origin);
    EXPECT_EQ(outcome, c.outcome) << c.what;
    if (outcome == M::CellOutcome::Done) continue;
    EXPECT_EQ(M::natom, c.natom) << c.what;
    EXPECT_EQ(M::nc, c.nc) << c.what;
    EXPECT_EQ(M::latom, 0) << c.what;
    EXPECT_EQ(M::quest, "Choose") << c.what;
    EXPECT_EQ(M::ar(1), 7) << c.what;
  }
}

TEST_F(UnitCell, AFullSelectionStillKeepsTheEdgesAndSaysSoOnce) {
  // Every selected slot is filled with a position outside the cell, so no corner fits.
  for (Int i = 1; i <= M::maxSelected; ++i) M::store(i, vec(5 + float(i), 0, 0));
  ASSERT_EQ(M::latom, M::maxSelected);
  M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), false, true);
  EXPECT_EQ(M::latom, M::maxSelected);
  // With the selection full, the three edge rows are still added, and the message appears only
  // once.
  EXPECT_EQ(M::nc, 3);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Maximum number of atoms in list exceeded."});
}

}  // namespace

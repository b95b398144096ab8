#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "model/cellselection.h"
#include "model/designator.h"
#include "model/search.h"
#include "model/selection.h"
#include "test_selection_support.h"

namespace {

using namespace selection_test;
using kelvaro::Vec3;

class Search : public ModelTest {
 protected:
  /// C1 at the corner of an 8 Å cube and C2 exactly 2 Å from it along a.
  void twoAtomsInACube() {
    setCell(8, 8, 8, 90, 90, 90);
    setSymmetry({"x, y, z"});
    addAtom("C1", 0, 0, 0);
    addAtom("C2", 0.25f, 0, 0);
  }
  /// A chain along a: C1 at 0 and C2 at 1/2 of a 3 Å axis, 1.5 Å apart; C1 selected.
  void chainAlongA() {
    setCell(3, 10, 10, 90, 90, 90);
    setSymmetry({"x, y, z"});
    addAtom("C1", 0, 0, 0);
    addAtom("C2", 0.5f, 0, 0);
    M::store(155501, vec(0, 0, 0));
  }
};

/// Every image of the target atoms (all elements, translations -4..4) that lies strictly between
/// 0.0001 Å and the limit from an origin atom of the run, found by trying them all.
std::set<std::int64_t> imagesWithin(std::int64_t firstAtom, std::int64_t lastAtom, float limit) {
  std::set<std::int64_t> found;
  for (std::int64_t o = firstAtom; o <= lastAtom; ++o) {
    Vec3 P;
    M::atomcoord(o, P);
    for (std::int64_t n = 1; n <= M::nsym; ++n)
      for (int t1 = -4; t1 <= 4; ++t1)
        for (int t2 = -4; t2 <= 4; ++t2)
          for (int t3 = -4; t3 <= 4; ++t3)
            for (std::int64_t b = 1; b <= M::natom; ++b) {
              const std::int64_t code =
                  b * 100000 + (5 + t1) * 10000 + (5 + t2) * 1000 + (5 + t3) * 100 + n;
              Vec3 p, d;
              M::atomcoord(code, p);
              M::difv(p, P, d);
              const double r = std::sqrt(double(M::vmaav(d, d)));
              if (r > 0.0001 && r < limit) found.insert(code);
            }
  }
  return found;
}

TEST_F(Search, ChooseFindsEveryImageWithinTheLimitInAnyCell) {
  struct Case {
    const char* what;
    float cell[6];
    std::vector<std::string> symmetry;
  };
  const std::vector<Case> cases = {
      {"hexagonal P6",
       {7.3f, 7.3f, 5.1f, 90, 90, 120},
       {"x, y, z", "-y, x-y, z", "-x+y, -x, z", "-x, -y, z", "y, -x+y, z", "x-y, x, z"}},
      {"trigonal P-3",
       {6.2f, 6.2f, 9.4f, 90, 90, 120},
       {"x, y, z", "-y, x-y, z", "-x+y, -x, z", "-x, -y, -z", "y, -x+y, -z", "x-y, x, -z"}},
      {"monoclinic C2/c",
       {9.5f, 6.1f, 8.3f, 90, 103.4f, 90},
       {"x, y, z", "-x, y, -z+1/2", "x+1/2, y+1/2, z", "-x+1/2, y+1/2, -z+1/2", "-x, -y, -z",
        "x, -y, z-1/2", "-x+1/2, -y+1/2, -z", "x+1/2, -y+1/2, z-1/2"}},
      {"triclinic P-1", {5.4f, 6.6f, 7.1f, 81.2f, 76.5f, 68.9f}, {"x, y, z", "-x, -y, -z"}},
  };
  for (const Case& c : cases) {
    M::reset();
    setCell(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5]);
    setSymmetry(c.symmetry);
    addAtom("Si1", 0.1713f, 0.4129f, 0.0831f);
    addAtom("O1", 0.3377f, 0.0512f, 0.2941f);
    addAtom("O2", 0.8624f, 0.7208f, 0.6533f);
    runSearch(1, 1, 1, 3, 4.5f, "Choose");
    const std::vector<std::int64_t> codes = selectedCodes();
    const std::set<std::int64_t> chosen(codes.begin(), codes.end());
    EXPECT_EQ(chosen, imagesWithin(1, 1, 4.5f)) << c.what;
    EXPECT_EQ(chosen.size(), codes.size()) << c.what;
    EXPECT_GT(codes.size(), 3u) << c.what;
  }
}

TEST_F(Search, WithoutSymmetryElementsNothingIsFound) {
  setCell(5, 5, 5, 90, 90, 90);
  addAtom("C1", 0, 0, 0);
  addAtom("C2", 0.2f, 0, 0);
  runSearch(1, 2, 1, 2, 3, "Choose");
  EXPECT_EQ(M::latom, 0);
  runSearch(1, 2, 1, 2, 3, "Distances");
  EXPECT_TRUE(rows().empty());
}

TEST_F(Search, TheLimitItselfAndTheOriginAtomAreNeverTaken) {
  twoAtomsInACube();
  struct Case {
    float limit;
    std::vector<std::int64_t> expected;
  };
  const std::vector<Case> cases = {
      {2.0f, {}}, {2.0001f, {255501}}, {0.0001f, {}}, {6.0001f, {255501, 245501}}};
  for (const Case& c : cases) {
    M::latom = 0;
    runSearch(1, 1, 1, 2, c.limit, "Choose");
    EXPECT_EQ(selectedCodes(), c.expected) << c.limit;
  }
}

TEST_F(Search, RunsReachingPastTheParameterListTakeTheAtomsItHolds) {
  twoAtomsInACube();
  runSearch(0, 9, 0, 700, 2.5f, "Choose");
  EXPECT_EQ(selectedCodes(), (std::vector<std::int64_t>{255501, 155501}));
}

TEST_F(Search, RemoveByDistanceLeavesTheOriginAtoms) {
  twoAtomsInACube();
  M::store(155501, vec(0, 0, 0));
  M::store(255501, vec(0.25f, 0, 0));
  runSearch(1, 1, 1, 2, 3, "Remove");
  EXPECT_EQ(selectedCodes(), std::vector<std::int64_t>{155501});
}

TEST_F(Search, TranslationsReachFourCellsAndNoFurther) {
  setCell(1, 1, 1, 90, 90, 90);
  setSymmetry({"x, y, z"});
  addAtom("Na1", 0, 0, 0);
  runSearch(1, 1, 1, 1, 10, "Choose");
  EXPECT_EQ(M::latom, 9 * 9 * 9 - 1);
  for (std::int64_t i = 1; i <= M::latom; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_LE(std::fabs(M::atoms(j, i)), 4.0f);
}

TEST_F(Search, UnitCellAroundACentreTakesOffsetsOfOneHalf) {
  struct Case {
    const char* what;
    Vec3 atom;
    std::int64_t count;
  };
  const std::vector<Case> cases = {{"corner", vec(0, 0, 0), 8},
                                   {"face", vec(0, 0.3f, 0.4f), 2},
                                   {"edge", vec(0, 0, 0.4f), 4},
                                   {"inside", vec(0.2f, 0.3f, 0.4f), 1}};
  for (const Case& c : cases) {
    M::reset();
    setCell(6, 7, 8, 90, 90, 90);
    setSymmetry({"x, y, z"});
    addAtom("Fe1", c.atom(1), c.atom(2), c.atom(3));
    addAtom("Origin", 0.5f, 0.5f, 0.5f);  // the temporary centre atom of the unit-cell dialog
    runSearch(255501, 255501, 1, 1, 2, "Choose Unit Cell");
    EXPECT_EQ(M::latom, c.count) << c.what;
    for (std::int64_t i = 1; i <= M::latom; ++i)
      for (int j = 1; j <= 3; ++j) {
        EXPECT_GE(M::atoms(j, i), 0.0f) << c.what;
        EXPECT_LE(M::atoms(j, i), 1.0f) << c.what;
      }
    runSearch(255501, 255501, 1, 1, 2, "remove unit cell");
    EXPECT_EQ(M::latom, 0) << c.what;
  }
}

TEST_F(Search, GrowWalksAnIntervalOfCodesAndGrowsFromWhatItAdds) {
  chainAlongA();
  runSearch(1, 2, 1, 2, 2, "Grow");
  EXPECT_EQ(M::ar(1), 155501);
  EXPECT_EQ(M::ar(2), 255501);
  // 165501 (C1 one cell along a) lies inside 155501..255501 and grows on to 265501; 145501 lies
  // below the interval, so nothing grows from it.
  EXPECT_EQ(selectedCodes(),
            (std::vector<std::int64_t>{155501, 255501, 245501, 165501, 145501, 265501}));
}

TEST_F(Search, GrowRewritesAnyOriginRunWithoutOverflow) {
  // A plain number at or below 0 names no atom: it becomes 55501, below every code of an atom,
  // and the run grows as the one that starts or ends at 0.
  constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t first, last, full1, full2, sameFirst, sameLast;
  };
  const std::vector<Case> cases = {
      {lowest, 2, 55501, 255501, 0, 2},
      {-92233720368547, lowest + 1, 55501, 55501, 0, 0},
      {-1, 0, 55501, 55501, 0, 0},
      {100000, highest, 10000055501, highest, 100000, highest},
      {lowest, highest, 55501, highest, 0, highest},
  };
  auto grow = [this](std::int64_t first, std::int64_t last) {
    M::reset();
    chainAlongA();
    runSearch(first, last, 1, 2, 2, "Grow");
    return selectedCodes();
  };
  for (const Case& c : cases) {
    const std::vector<std::int64_t> same = grow(c.sameFirst, c.sameLast);
    EXPECT_EQ(grow(c.first, c.last), same) << c.first << " " << c.last;
    EXPECT_EQ(M::ar(1), c.full1) << c.first;
    EXPECT_EQ(M::ar(2), c.full2) << c.last;
  }
  EXPECT_EQ(grow(lowest, highest).size(), 18u);  // C1 and C2 along the whole reach of a
}

TEST_F(Search, GrowInACellOfAbsurdlyShortEdgesEndsWithAFullList) {
  setCell(0.4f, 0.4f, 0.4f, 90, 90, 90);
  setSymmetry({"x, y, z"});
  addAtom("Na1", 0, 0, 0);
  addAtom("Cl1", 0.5f, 0.5f, 0.5f);
  M::store(155501, vec(0, 0, 0));
  runSearch(100001, 299999, 1, 2, 2, "Grow");  // grows from every image of both atoms
  EXPECT_EQ(M::latom, M::maxSelected);
  EXPECT_EQ(ui.messages, std::vector<std::string>{M::msgListFull});
}

// A command that had to leave positions out of the full list says so once; one that found room
// for all it found, or found only positions already listed, says nothing.
TEST_F(Search, ASelectionCutShortAtItsCapacitySaysSoOnce) {
  struct Case {
    const char* what;
    std::int64_t room;  // free rows left in the list before the command
    std::function<void()> command;
    bool told;
  };
  const auto choose = [this] { runSearch(1, 1, 1, 2, 12, "Choose"); };
  const auto grow = [this] {
    M::store(155501, vec(0, 0, 0));
    runSearch(100001, 199999, 1, 2, 12, "Grow");
  };
  const auto cell = [](bool origin) {
    return [origin] { M::unitCellCommand(vec(0.5f, 0.5f, 0.5f), false, origin); };
  };
  const Case cases[] = {
      {"Choose by distance", 1, choose, true},
      {"Grow", 2, grow, true},
      {"Choose Unit Cell", 1, cell(false), true},
      {"Choose Unit Cell with its corners", 1, cell(true), true},
      {"Choose with room to spare", 900, choose, false},
      {"Remove", 0, [this] { runSearch(1, 1, 1, 2, 12, "Remove"); }, false},
      {"Choose of what is listed already", -1, choose, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M::reset();
    ui.messages.clear();
    setCell(10, 10, 10, 90, 90, 90);
    setSymmetry({"x, y, z"});
    addAtom("C1", 0, 0, 0);
    addAtom("N2", 0.3f, 0.4f, 0.6f);
    if (c.room < 0) choose();  // the list holds all the command will find
    // Far positions fill the list up to the room left.
    const std::int64_t fill = M::maxSelected - std::max<std::int64_t>(c.room, 0);
    for (std::int64_t i = M::latom + 1; i <= fill; ++i) M::store(155501, vec(50 + float(i), 0, 0));
    ASSERT_EQ(M::latom, fill);
    c.command();
    EXPECT_EQ(ui.messages.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(ui.messages[0], M::msgListFull);
    }
  }
}

TEST_F(Search, EverySearchOfAnAbsurdStructureStopsOnceAtABound) {
  // 99 elements that all give the same image and five atoms on one spot of a 0.4 Å cell: fewer
  // than 1000 distinct positions, so neither a full list nor the neighbour bound ends the search,
  // but each origin atom meets some 250 000 images within the limit.
  for (const char* word : {"Choose", "Remove", "Grow", "Distances", "Angles"}) {
    SCOPED_TRACE(word);
    M::reset();
    ui.messages.clear();
    ui.list.RemoveAllRows();
    setCell(0.4f, 0.4f, 0.4f, 90, 90, 90);
    setSymmetry(std::vector<std::string>(99, "x, y, z"));
    for (int k = 0; k < 5; ++k) addAtom("C" + std::to_string(k + 1), 0, 0, 0);
    M::store(155501, vec(0, 0, 0));
    runSearch(1, 5, 1, 5, 2, word);
    EXPECT_EQ(ui.messages, std::vector<std::string>{M::msgTooManyImages(155501)});
    EXPECT_TRUE(ui.list.rows.empty());
  }
}

TEST_F(Search, ACellWithoutVolumeIsRefusedOnce) {
  const float angles[][3] = {{130, 130, 130}, {150, 150, 150}, {10, 10, 80}};
  for (const auto& g : angles) {
    M::reset();
    ui.messages.clear();
    setCell(5, 5, 5, g[0], g[1], g[2]);
    setSymmetry({"x, y, z"});
    addAtom("C1", 0, 0, 0);
    addAtom("C2", 0.1f, 0.1f, 0.1f);
    runSearch(1, 2, 1, 2, 3, "Choose");
    EXPECT_EQ(M::latom, 0);
    EXPECT_EQ(ui.messages, std::vector<std::string>{M::msgImpossibleCell}) << g[0];
  }
}

TEST_F(Search, AnAlmostFlatCellStillEnds) {
  // Three angles of 120 degrees leave the cell a volume of rounding size: the half-widths are
  // huge, and the translations still stop at four cells.
  setCell(5, 5, 5, 120, 120, 120);
  setSymmetry({"x, y, z"});
  addAtom("C1", 0, 0, 0);
  runSearch(1, 1, 1, 1, 3, "Choose");
  EXPECT_LE(M::latom, 9 * 9 * 9 - 1);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace

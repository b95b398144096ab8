#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/designator.h"
#include "model/listing.h"
#include "model/search.h"
#include "test_selection_support.h"

namespace {

using namespace selection_test;
using kelvaro::Vec3;

const std::string angstrom = "\xC3\x85 (100 pm)";
const std::string degree = "\xC2\xB0";

class Listing : public ModelTest {
 protected:
  std::size_t count(const std::string& part) const {
    std::size_t n = 0;
    for (const std::string& row : rows()) n += row.find(part) != std::string::npos;
    return n;
  }
};

TEST_F(Listing, DistanceTableOfOneNeighbour) {
  // (0.05, 0.05, 0.05) of a 14.254774 Å cube is 1.2345 Å.
  setCell(14.254774f, 14.254774f, 14.254774f, 90, 90, 90);
  setSymmetry({"x, y, z"});
  addAtom("C1", 0.1f, 0.2f, 0.3f);
  addAtom("O1", 0.15f, 0.25f, 0.35f);
  runSearch(1, 1, 1, 2, 2, "Distances");
  EXPECT_EQ(rows(),
            (std::vector<std::string>{
                "                CODE       x        y        z",
                "Distance from (  155501)  0.1000,  0.2000,  0.3000 to 1 thru  2",
                "    C1     O1 (  255501)  0.1500,  0.2500,  0.3500 is  1.2345 " + angstrom, ""}));
}

TEST_F(Listing, AngleTableOfATetrahedralPair) {
  setCell(8, 8, 8, 90, 90, 90);
  setSymmetry({"x, y, z"});
  addAtom("C1", 0.5f, 0.5f, 0.5f);
  addAtom("O1", 0.625f, 0.375f, 0.375f);
  addAtom("O2", 0.375f, 0.625f, 0.375f);
  runSearch(1, 1, 1, 3, 2, "angles");
  ASSERT_EQ(rows().size(), 9u);
  EXPECT_EQ(rows()[2].substr(0, 24), "    C1     O1 (  255501)");
  EXPECT_EQ(rows()[3].substr(0, 24), "    C1     O2 (  355501)");
  EXPECT_EQ(rows()[4], "");
  EXPECT_EQ(rows()[5], "Angle around      C1 (  155501)");
  EXPECT_EQ(rows()[6], "    A      B      C    CODE A    CODE B    CODE C");
  EXPECT_EQ(rows()[7], "    O1     C1     O2 (  255501) (  155501) (  355501) is 109.47" + degree);
  EXPECT_EQ(rows()[8], "");
}

TEST_F(Listing, NeighboursInOrderOfDistanceWithEveryPairOfAngles) {
  setCell(8, 8, 8, 90, 90, 90);
  setSymmetry({"x, y, z"});
  addAtom("Fe1", 0.5f, 0.5f, 0.5f);
  addAtom("O1", 0.5f, 0.5f, 0.625f);    // 1.0 Å along c
  addAtom("O2", 0.61875f, 0.5f, 0.5f);  // 0.95 Å along a
  addAtom("O3", 0.5f, 0.375f, 0.5f);    // 1.0 Å along -b
  runSearch(1, 1, 1, 4, 1.5f, "Angles");
  ASSERT_EQ(rows().size(), 12u);
  EXPECT_NE(rows()[2].find("O2 (  355501)  0.6187,  0.5000,  0.5000 is  .9500 "), std::string::npos)
      << rows()[2];
  EXPECT_NE(rows()[3].find("O1 (  255501)"), std::string::npos);  // equal distances: both listed
  EXPECT_NE(rows()[4].find("O3 (  455501)"), std::string::npos);
  EXPECT_EQ(count(" is  90.00" + degree), 3u);
  EXPECT_EQ(rows()[8].substr(0, 20), "    O2    Fe1     O1");
  EXPECT_EQ(rows()[10].substr(0, 20), "    O1    Fe1     O3");
}

TEST_F(Listing, ATableForEveryOriginAtomEvenWithoutNeighbours) {
  setCell(10, 10, 10, 90, 90, 90);
  setSymmetry({"x, y, z"});
  addAtom("C1", 0.1f, 0.1f, 0.1f);
  addAtom("C2", 0.2f, 0.1f, 0.1f);
  addAtom("Cl1", 0.7f, 0.7f, 0.7f);
  runSearch(1, 3, 1, 3, 1.5f, "Angles");
  EXPECT_EQ(count("Distance from ("), 3u);
  EXPECT_EQ(count("Angle around"), 0u);  // one neighbour each at most
  EXPECT_EQ(rows().back(), "");
  EXPECT_EQ(rows()[rows().size() - 3], "                CODE       x        y        z");
  EXPECT_EQ(rows()[rows().size() - 2],
            "Distance from (  355501)  0.7000,  0.7000,  0.7000 to 1 thru  3");
}

TEST_F(Listing, APointReachedByTwoElementsIsListedOnce) {
  setCell(10, 10, 10, 90, 90, 90);
  setSymmetry({"x, y, z", "-x, -y, -z"});
  addAtom("C1", 0.1f, 0, 0);
  addAtom("Ni1", 0, 0, 0);  // on the centre of inversion
  runSearch(1, 1, 2, 2, 1.5f, "Distances");
  ASSERT_EQ(rows().size(), 4u);
  EXPECT_EQ(rows()[2], "    C1    Ni1 (  255501)  0.0000,  0.0000,  0.0000 is  1.0000 " + angstrom);
}

TEST_F(Listing, TheNeighbourListHasNoFixedRoom) {
  setCell(1.2f, 1.3f, 1.4f, 90, 90, 90);
  setSymmetry({"x, y, z"});
  addAtom("Na1", 0, 0, 0);
  runSearch(1, 1, 1, 1, 4.5f, "Distances");
  std::size_t expected = 0;
  for (int i = -4; i <= 4; ++i)
    for (int j = -4; j <= 4; ++j)
      for (int k = -4; k <= 4; ++k) {
        const double r = std::sqrt(1.44 * i * i + 1.69 * j * j + 1.96 * k * k);
        expected += r > 0.0001 && r < 4.5;
      }
  ASSERT_GT(expected, 100u);
  EXPECT_EQ(rows().size(), expected + 3);
}

/// Images of atoms 1..natom (element 1, translations -4..4) strictly between 0.0001 Å and the
/// limit from the position of `code`, counted by trying them all.
std::int64_t neighboursOf(std::int64_t code, float limit) {
  Vec3 P;
  M::atomcoord(code, P);
  std::int64_t n = 0;
  for (int t1 = -4; t1 <= 4; ++t1)
    for (int t2 = -4; t2 <= 4; ++t2)
      for (int t3 = -4; t3 <= 4; ++t3)
        for (std::int64_t b = 1; b <= M::natom; ++b) {
          Vec3 p, d;
          M::atomcoord(b * 100000 + (5 + t1) * 10000 + (5 + t2) * 1000 + (5 + t3) * 100 + 1, p);
          M::difv(p, P, d);
          const double r = std::sqrt(double(M::vmaav(d, d)));
          n += r > 0.0001 && r < limit;
        }
  return n;
}

TEST_F(Listing, ACellOfAbsurdlyShortEdgesStopsTheListingAtABound) {
  // Edges of 0.4 Å put hundreds of images of each atom within a few Å. The origin atoms step
  // from five cells below along a, where the four-cell reach leaves them fewer neighbours, to the
  // cell itself; the listing keeps the tables it completed and says once where it stopped: at
  // more than 1000 neighbours of one atom, or at the rows allowed (lowered here to stay quick).
  struct Case {
    const char* word;
    std::int64_t atoms;
    float limit;
    std::int64_t rowBound;
  };
  const std::int64_t rowBound = M::maxListingRows;
  for (const Case& c : {Case{"Distances", 3, 2.0f, rowBound}, Case{"Angles", 1, 1.5f, 20000}}) {
    M::reset();
    ui.list.rows.clear();
    ui.messages.clear();
    M::maxListingRows = c.rowBound;
    setCell(0.4f, 0.4f, 0.4f, 90, 90, 90);
    setSymmetry({"x, y, z"});
    addAtom("Na1", 0, 0, 0);
    if (c.atoms >= 2) addAtom("Cl1", 0.5f, 0.5f, 0.5f);
    if (c.atoms >= 3) addAtom("O1", 0.5f, 0, 0);
    const bool angles = std::string(c.word) == "Angles";
    std::int64_t rowsBefore = 0, stopsAt = 0;
    std::string said;
    for (std::int64_t code = 105501; code <= 155501; code += 10000) {
      const std::int64_t n = neighboursOf(code, c.limit);
      const std::int64_t rows = 3 + n + (angles && n >= 2 ? 3 + n * (n - 1) / 2 : 0);
      if (n > M::maxNeighbours) said = M::msgTooManyNeighbours(code);
      if (rowsBefore + rows > M::maxListingRows) said = M::msgTooManyRows(code);
      if (!said.empty()) {
        stopsAt = code;
        break;
      }
      rowsBefore += rows;
    }
    ASSERT_GT(stopsAt, 115501) << c.word;  // some tables come before the bound
    runSearch(105501, 155501, 1, c.atoms, c.limit, c.word);
    M::maxListingRows = rowBound;
    EXPECT_EQ(ui.messages, std::vector<std::string>{said}) << c.word;
    EXPECT_EQ(static_cast<std::int64_t>(rows().size()), rowsBefore) << c.word;
    EXPECT_EQ(count("Distance from"), static_cast<std::size_t>((stopsAt - 105501) / 10000));
  }
}

TEST_F(Listing, AnglesOfNeighboursInLineAreNumbers) {
  struct Case {
    float cell[6];
    Vec3 near, far;
    const char* angle;
  };
  // Neighbours on one line through the origin atom, on the same side (0) or on opposite sides
  // (180); rounding may carry the cosine a little past 1.
  const std::vector<Case> cases = {
      {{7.31f, 9.17f, 11.03f, 71.3f, 83.9f, 97.7f},
       vec(0.03125f, 0.0625f, 0.09375f),
       vec(0.09375f, 0.1875f, 0.28125f),
       "   .00"},
      {{7.31f, 9.17f, 11.03f, 71.3f, 83.9f, 97.7f},
       vec(0.03125f, 0.0625f, 0.09375f),
       vec(-0.09375f, -0.1875f, -0.28125f),
       "180.00"},
      {{5.03f, 5.03f, 13.7f, 90, 90, 120},
       vec(0.125f, 0.25f, 0.0625f),
       vec(0.25f, 0.5f, 0.125f),
       "   .00"},
      {{5.03f, 5.03f, 13.7f, 90, 90, 120},
       vec(0.125f, 0.25f, 0.0625f),
       vec(-0.25f, -0.5f, -0.125f),
       "180.00"},
  };
  for (const Case& c : cases) {
    M::reset();
    ui.list.rows.clear();
    setCell(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5]);
    setSymmetry({"x, y, z"});
    addAtom("C1", 0, 0, 0);
    addAtom("C2", c.near(1), c.near(2), c.near(3));
    addAtom("C3", c.far(1), c.far(2), c.far(3));
    runSearch(1, 1, 2, 3, 6, "Angles");
    const std::string row =
        "    C2     C1     C3 (  255501) (  155501) (  355501) is " + std::string(c.angle) + degree;
    EXPECT_EQ(count(row), 1u) << row;
    EXPECT_EQ(count("nan"), 0u);
  }
}

TEST_F(Listing, AnglesAcrossACentreOfSymmetryAreStraight) {
  // A PF6 anion on an inversion centre of P-1: each fluorine and its inverted copy lie on one line
  // through the phosphorus, which the table must show as 180 degrees.
  setCell(12.18f, 10.98f, 7.729f, 99.75f, 108.7f, 79.0f);
  setSymmetry({"x, y, z", "-x, -y, -z"});
  addAtom("P1A", 1.0f, 0.0f, 0.5f);
  addAtom("F2A", 1.1261f, 0.013f, 0.487f);
  addAtom("F3A", 0.984f, 0.1451f, 0.568f);
  runSearch(1, 1, 2, 3, 2, "Angles");
  EXPECT_EQ(count("   F2A    P1A    F2A ("), 1u);
  EXPECT_EQ(count("   F3A    P1A    F3A ("), 1u);
  for (const std::string& row : rows()) {
    const bool straight = row.find("F2A    P1A    F2A") != std::string::npos ||
                          row.find("F3A    P1A    F3A") != std::string::npos;
    if (straight) {
      EXPECT_NE(row.find(" is 180.00" + degree), std::string::npos) << row;
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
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
  // cell itself; the listing keeps the tables it completed and says once where it stopped: after
  // listing the nearest 1000 of an atom with more neighbours, or before the table that would pass
  // the rows allowed (lowered here to stay quick).
  struct Case {
    const char* word;
    std::int64_t atoms;
    float limit;
    std::int64_t rowBound;
    bool nearest;  // stops after the nearest 1000 of an atom, not at the rows allowed
  };
  const std::int64_t rowBound = M::maxListingRows;
  for (const Case& c :
       {Case{"Distances", 3, 2.0f, rowBound, true}, Case{"Angles", 1, 1.5f, 20000, false}}) {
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
    std::int64_t rowsListed = 0, tables = 0;
    std::string said;
    bool cut = false;
    for (std::int64_t code = 105501; code <= 155501 && said.empty(); code += 10000) {
      const std::int64_t found = neighboursOf(code, c.limit);
      const std::int64_t n = std::min(found, M::maxNeighbours);
      const std::int64_t rows = 3 + n + (angles && n >= 2 ? 3 + n * (n - 1) / 2 : 0);
      if (rowsListed + rows > M::maxListingRows) {
        said = M::msgTooManyRows(code);
        break;
      }
      rowsListed += rows;
      ++tables;
      cut = found > M::maxNeighbours;
      if (cut) said = M::msgTooManyNeighbours(code);
    }
    ASSERT_EQ(cut, c.nearest) << c.word;
    ASSERT_GT(tables, 1) << c.word;  // some tables come before the bound
    ASSERT_LT(tables, 6) << c.word;  // and the bound comes before the last origin atom
    runSearch(105501, 155501, 1, c.atoms, c.limit, c.word);
    M::maxListingRows = rowBound;
    EXPECT_EQ(ui.messages, std::vector<std::string>{said}) << c.word;
    EXPECT_EQ(static_cast<std::int64_t>(rows().size()), rowsListed) << c.word;
    EXPECT_EQ(static_cast<std::int64_t>(count("Distance from")), tables) << c.word;
  }
}

std::array<long, 3> keyOf(const Vec3& p) {
  return {std::lround(p(1) * 64), std::lround(p(2) * 64), std::lround(p(3) * 64)};
}

/// Every distinct point among the images of atoms 1..natom (all elements, translations -4..4)
/// strictly between 0.0001 Å and the limit from the position of `code`, with its distance.
/// Positions are multiples of 1/64 in the fixtures, so equal points have equal keys.
std::map<std::array<long, 3>, double> pointsWithin(std::int64_t code, float limit) {
  Vec3 P;
  M::atomcoord(code, P);
  std::map<std::array<long, 3>, double> points;
  for (std::int64_t n = 1; n <= M::nsym; ++n)
    for (int t1 = -4; t1 <= 4; ++t1)
      for (int t2 = -4; t2 <= 4; ++t2)
        for (int t3 = -4; t3 <= 4; ++t3)
          for (std::int64_t b = 1; b <= M::natom; ++b) {
            Vec3 p, d;
            M::atomcoord(b * 100000 + (5 + t1) * 10000 + (5 + t2) * 1000 + (5 + t3) * 100 + n, p);
            M::difv(p, P, d);
            const double r = std::sqrt(double(M::vmaav(d, d)));
            if (r > 0.0001 && r < limit) points[keyOf(p)] = r;
          }
  return points;
}

TEST_F(Listing, AnAtomWithMoreThanAThousandNeighboursListsTheNearestThousandAndStops) {
  // Cells of edges near 1 Å put well over 1000 images within a few Å. The search meets them
  // cell by cell from four cells along +a, so the first 1000 it finds are far from the nearest.
  struct Case {
    const char* what;
    float cell[6];
    std::vector<std::string> symmetry;
    std::vector<Vec3> atoms;
    float limit;
  };
  const std::vector<Case> cases = {
      {"triclinic P1, three atoms",
       {0.9f, 1.1f, 1.3f, 80, 95, 105},
       {"x, y, z"},
       {vec(0, 0, 0), vec(0.375f, 0.25f, 0.125f), vec(0.625f, 0.875f, 0.5f)},
       6.0f},
      {"cube, many equal distances",
       {0.5f, 0.5f, 0.5f, 90, 90, 90},
       {"x, y, z"},
       {vec(0, 0, 0), vec(0.5f, 0.5f, 0.5f), vec(0.5f, 0, 0)},
       2.5f},
      // The origin atom sits on the centre of symmetry, so both elements reach each of its
      // images: the same point must not be listed twice, whichever code the search meets first.
      {"triclinic P-1, an atom on the centre",
       {0.7f, 0.8f, 0.9f, 85, 100, 95},
       {"x, y, z", "-x, -y, -z"},
       {vec(0, 0, 0), vec(0.25f, 0.125f, 0.375f)},
       4.5f},
      // Over 99000 images lie within the limit, but once the list is cut to the nearest only
      // those that can still be listed count toward the bound of images.
      {"sixty elements repeating the same images",
       {0.9f, 1.1f, 1.3f, 80, 95, 105},
       std::vector<std::string>(60, "x, y, z"),
       {vec(0, 0, 0), vec(0.375f, 0.25f, 0.125f), vec(0.625f, 0.875f, 0.5f)},
       6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M::reset();
    ui.list.rows.clear();
    ui.messages.clear();
    setCell(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5]);
    setSymmetry(c.symmetry);
    for (std::size_t k = 0; k < c.atoms.size(); ++k)
      addAtom(k == 0 ? "Na1" : "O" + std::to_string(k), c.atoms[k](1), c.atoms[k](2),
              c.atoms[k](3));
    const auto points = pointsWithin(155501, c.limit);
    ASSERT_GT(points.size(), 1200u);
    const auto n = static_cast<std::int64_t>(c.atoms.size());
    runSearch(1, n, 1, n, c.limit, "Distances");
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "More than 1000 neighbours of Na1 (155501) lie within the distance "
                               "limit. The nearest 1000 are listed, and the listing stops here."});
    ASSERT_EQ(rows().size(), 1003u);
    EXPECT_EQ(rows()[1].substr(0, 24), "Distance from (  155501)");
    EXPECT_EQ(rows().back(), "");

    std::set<std::array<long, 3>> listed;
    double previous = 0, farthest = 0;
    for (std::size_t i = 2; i < 1002; ++i) {
      const std::string& row = rows()[i];
      const std::size_t open = row.find(" ("), is = row.find(" is ");
      ASSERT_NE(is, std::string::npos) << row;
      Vec3 p;
      M::atomcoord(std::stoll(row.substr(open + 2, 8)), p);
      const auto point = points.find(keyOf(p));
      ASSERT_NE(point, points.end()) << row;
      EXPECT_TRUE(listed.insert(point->first).second) << "listed twice: " << row;
      const double shown = std::stod(row.substr(is + 4));
      EXPECT_NEAR(shown, point->second, 0.00006) << row;
      EXPECT_GE(shown, previous) << row;
      previous = shown;
      farthest = std::max(farthest, point->second);
    }
    double nearestLeftOut = c.limit;
    for (const auto& [key, r] : points)
      if (!listed.count(key)) nearestLeftOut = std::min(nearestLeftOut, r);
    EXPECT_LE(farthest, nearestLeftOut + 0.00001);
  }
}

TEST_F(Listing, AnglesOfAnAtomWithMoreThanAThousandNeighboursStopAtTheRowsAllowed) {
  // Half a million angles between the nearest 1000 would pass the rows allowed.
  setCell(0.9f, 1.1f, 1.3f, 80, 95, 105);
  setSymmetry({"x, y, z"});
  addAtom("Na1", 0, 0, 0);
  addAtom("O1", 0.375f, 0.25f, 0.125f);
  addAtom("O2", 0.625f, 0.875f, 0.5f);
  runSearch(1, 3, 1, 3, 6, "Angles");
  EXPECT_EQ(ui.messages, std::vector<std::string>{M::msgTooManyRows(155501)});
  EXPECT_TRUE(rows().empty());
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

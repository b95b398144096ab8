#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/structurefile.h"
#include "files_test_support.h"
#include "model/search.h"
#include "model/text.h"
#include "support/structure_sections.h"

// A C2/c structure from a published CIF, transcribed into a structure file: the distance and
// angle listings of its atoms must give the bonds and angles that the CIF itself publishes.

namespace {

using namespace files_test;
using kelvaro::test::StructureSections;

struct Published {
  const char* a;     // first atom (for angles: the outer atom A)
  const char* b;     // second atom (for angles: the outer atom C)
  double value, su;  // a value given without su is checked to its last digits
};

struct Found {
  std::vector<std::pair<std::string, double>> distances;             // neighbour name, Å
  std::vector<std::tuple<std::string, std::string, double>> angles;  // A, C, degrees
};

std::string field(const std::string& row, std::size_t at) {
  std::string s = row.substr(at, 6);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

Found parse(const std::vector<std::string>& rows) {
  Found f;
  for (const std::string& row : rows) {
    const std::size_t is = row.find(" is ");
    if (is == std::string::npos) continue;
    const double value = kelvaro::val(row.substr(is + 4));
    if (row.find(") (") != std::string::npos)
      f.angles.emplace_back(field(row, 0), field(row, 14), value);
    else
      f.distances.emplace_back(field(row, 7), value);
  }
  return f;
}

class PublishedGeometry : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    ASSERT_TRUE(M::openText(dataFile("files_c2c_2204100.zrv"), "c2c.zrv"));
    ASSERT_EQ(M::natom, 67);
    ASSERT_EQ(M::nsym, 8);
  }
  Found angles(std::int64_t atom, float limit) {
    ui.list.RemoveAllRows();
    M::ar(1) = atom;
    M::ar(2) = atom;
    M::ar(3) = 1;
    M::ar(4) = M::natom;
    M::ar5 = limit;
    M::quest = "Angles";
    M::search();
    return parse(ui.list.rows);
  }
};

void expectDistances(const Found& f, const std::vector<Published>& bonds) {
  ASSERT_EQ(f.distances.size(), bonds.size());
  std::vector<bool> used(f.distances.size());
  for (const Published& p : bonds) {
    const double tolerance = p.su > 0 ? p.su : 0.001;
    bool matched = false;
    for (std::size_t k = 0; k < f.distances.size() && !matched; ++k)
      if (!used[k] && f.distances[k].first == p.b &&
          std::fabs(f.distances[k].second - p.value) <= tolerance)
        matched = used[k] = true;
    EXPECT_TRUE(matched) << p.a << "-" << p.b << " " << p.value;
  }
}

void expectAngles(const Found& f, const std::vector<Published>& angles) {
  ASSERT_EQ(f.angles.size(), angles.size());
  std::vector<bool> used(f.angles.size());
  for (const Published& p : angles) {
    const double tolerance = p.su > 0 ? p.su : 0.1;
    bool matched = false;
    for (std::size_t k = 0; k < f.angles.size() && !matched; ++k) {
      const auto& [x, y, value] = f.angles[k];
      const bool names = (x == p.a && y == p.b) || (x == p.b && y == p.a);
      if (!used[k] && names && std::fabs(value - p.value) <= tolerance) matched = used[k] = true;
    }
    EXPECT_TRUE(matched) << p.a << "-" << p.b << " " << p.value;
  }
}

TEST_F(PublishedGeometry, PhosphorusOfTheSpiroRing) {
  const Found f = angles(5, 1.8f);  // P1
  expectDistances(f, {{"P1", "N3", 1.598, 0.004},
                      {"P1", "N4", 1.617, 0.004},
                      {"P1", "N1", 1.622, 0.004},
                      {"P1", "N5", 1.625, 0.004}});
  expectAngles(f, {{"N3", "N4", 113.1, 0.2},
                   {"N3", "N1", 111.60, 0.19},
                   {"N4", "N1", 112.1, 0.2},
                   {"N3", "N5", 112.2, 0.2},
                   {"N4", "N5", 95.43, 0.18},
                   {"N1", "N5", 111.5, 0.2}});
}

TEST_F(PublishedGeometry, BenzeneOnTheTwofoldAxis) {
  // C21 lies on the twofold axis: one of its C22 neighbours is the image under element 2.
  const Found f = angles(36, 1.5f);  // C21
  expectDistances(
      f, {{"C21", "C22", 1.396, 0.008}, {"C21", "C22", 1.396, 0.008}, {"C21", "H21", 0.9300, 0}});
  expectAngles(f, {{"C22", "C22", 120.5, 1.0}, {"C22", "H21", 119.7, 0}, {"C22", "H21", 119.7, 0}});
  const std::string rows = joinLines(ui.list.rows);
  EXPECT_NE(rows.find("   C21    C22 ( 3755501)"), std::string::npos) << rows;
  EXPECT_NE(rows.find("   C21    C22 ( 3755502)"), std::string::npos) << rows;
}

/// A listing row without its codes and coordinates: the names, and the distance or angle.
std::string withoutCodes(const std::string& row) {
  if (row.rfind("Distance from", 0) == 0) return "Distance from";
  const std::size_t open = row.find(" (");
  if (open == std::string::npos) return row;
  const std::size_t is = row.find(" is ");
  return row.substr(0, open) + (is == std::string::npos ? "" : row.substr(is));
}

TEST(SymmetryOrder, AnyFirstElementListsTheSameDistancesAndAngles) {
  // The same structure with its elements in another order: the identity first, the inversion
  // first, and the screw axis first. The plain atom numbers of the runs then name the atoms
  // turned by that first element, which have the same neighbours at the same distances.
  StructureSections file(dataFile("files_c2c_2204100.zrv"));
  const char* const elements = "Symmetry matrices";
  constexpr std::size_t firstElement = 1, inversion = 5, screw = 4;  // rows of the section
  ASSERT_EQ(file.line(elements, inversion),
            ".0000 -1x  0y  0z ,.0000  0x -1y  0z ,.0000  0x  0y -1z ");
  ASSERT_EQ(file.line(elements, screw), ".5000 -1x  0y  0z ,.5000  0x  1y  0z ,.5000  0x  0y -1z ");
  std::vector<std::vector<std::string>> listings;
  std::vector<std::int64_t> chosen;
  for (const std::size_t first : {firstElement, inversion, screw}) {
    StructureSections reordered = file;
    std::swap(reordered.line(elements, firstElement), reordered.line(elements, first));
    RecordingUi ui;
    M::reset();
    kelvaro::setUi(&ui);
    ASSERT_TRUE(M::openText(reordered.text(), "c2c.zrv"));
    ui.list.RemoveAllRows();
    M::ar(1) = 1;
    M::ar(2) = M::natom;
    M::ar(3) = 1;
    M::ar(4) = M::natom;
    M::ar5 = 2.0f;
    M::quest = "Angles";
    M::search();
    std::vector<std::string> rows;
    for (const std::string& row : ui.list.rows) rows.push_back(withoutCodes(row));
    listings.push_back(rows);

    M::latom = 0;
    M::ar(1) = 5;  // the neighbours of P1
    M::ar(2) = 5;
    M::quest = "Choose";
    M::search();
    chosen.push_back(M::latom);
    kelvaro::setUi(nullptr);
  }
  // Every atom has its neighbours listed: 67 tables, far more than 67 distance rows.
  ASSERT_GT(std::count_if(listings[0].begin(), listings[0].end(),
                          [](const std::string& r) { return r.find(" is ") != std::string::npos; }),
            300);
  EXPECT_EQ(listings[1], listings[0]);
  EXPECT_EQ(listings[2], listings[0]);
  EXPECT_EQ(chosen, (std::vector<std::int64_t>{4, 4, 4}));
}

}  // namespace

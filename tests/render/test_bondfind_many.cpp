// The bond search over many atoms looks only at near neighbours; it must keep exactly the pairs,
// in exactly the order, that testing every pair gives.

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "model/bondfind.h"
#include "render_fixture.h"

namespace kelvaro::test {
namespace {

using namespace Module1;

using Row = std::tuple<float, Int, Int, Int>;  // depth key, first row, second row, instruction

// Every pair of rows, tested as the bond list defines them.
std::vector<Row> everyPair() {
  std::vector<Row> found;
  for (Int i = 1; i <= nc; ++i)
    for (Int j = 1; j < latom; ++j)
      for (Int k = j + 1; k <= latom; ++k) {
        float q = 0;
        bool near = true;
        for (Int a = 1; a <= 3 && near; ++a) {
          const double d = catom(a, k) - catom(a, j);
          q = static_cast<float>(q + d * d);
          near = !(q > c(i, 5) * c(i, 5));
        }
        if (!near || static_cast<float>(std::sqrt(static_cast<double>(q))) < c(i, 6)) continue;
        const auto in = [](float lo, float hi, Int n) { return lo <= float(n) && float(n) <= hi; };
        const Int na = atomlist(catomid(j)), nb = atomlist(catomid(k));
        if ((in(c(i, 1), c(i, 2), na) && in(c(i, 3), c(i, 4), nb)) ||
            (in(c(i, 3), c(i, 4), na) && in(c(i, 1), c(i, 2), nb)))
          found.emplace_back((catom(3, j) + catom(3, k)) * 0.5f, j, k, i);
      }
  std::stable_sort(found.begin(), found.end(),
                   [](const Row& x, const Row& y) { return std::get<0>(x) < std::get<0>(y); });
  return found;
}

class BondFindMany : public RenderTest {};

TEST_F(BondFindMany, SamePairsAsTestingEveryPair) {
  std::mt19937 random(15);
  // A crowded box and a few atoms far outside it, 600 rows of atom numbers 1 to 40.
  std::uniform_real_distribution<float> box(-12, 12), far(-300, 300);
  for (Int r = 1; r <= 600; ++r) {
    latom = r;
    catomid(r) = 1 + r % 40;
    for (Int a = 1; a <= 3; ++a) catom(a, r) = r % 50 == 0 ? far(random) : box(random);
  }
  // Instructions of a short, a long and a zero maximum, and one between two runs.
  addBond(1, 40, 1, 40, 1.6f, 0.5f, 0.1f, 3, 1);
  addBond(1, 10, 30, 40, 2.5f, 1.5f, 0.1f, 3, 1);
  addBond(1, 40, 1, 40, 0, 0, 0.1f, 3, 1);
  findbonds();
  const std::vector<Row> expected = everyPair();
  ASSERT_GT(expected.size(), 200u);
  ASSERT_LT(expected.size(), 1200u);
  ASSERT_EQ(nbonds, static_cast<Int>(expected.size()));
  for (Int b = 1; b <= nbonds; ++b) {
    const Row& e = expected[static_cast<std::size_t>(b - 1)];
    EXPECT_EQ(bonds(b, 1), std::get<0>(e));
    EXPECT_EQ(bonds(b, 2), static_cast<float>(std::get<1>(e)));
    EXPECT_EQ(bonds(b, 3), static_cast<float>(std::get<2>(e)));
    EXPECT_EQ(bonds(b, 4), static_cast<float>(std::get<3>(e)));
  }

  // A maximum that takes in every pair fills the list with the first 1200 found.
  nc = 0;
  addBond(1, 40, 1, 40, 1000, 0, 0.1f, 3, 1);
  findbonds();
  EXPECT_EQ(nbonds, 1200);
  // Rows 1 and 2 with every later row (599 + 598 pairs), then row 3 with rows 4 to 6.
  float lastFirst = 0, lastSecondOfRow3 = 0;
  for (Int b = 1; b <= nbonds; ++b) {
    lastFirst = std::max(lastFirst, bonds(b, 2));
    if (bonds(b, 2) == 3) lastSecondOfRow3 = std::max(lastSecondOfRow3, bonds(b, 3));
  }
  EXPECT_EQ(lastFirst, 3);
  EXPECT_EQ(lastSecondOfRow3, 6);
}

// Where the grid cannot be laid out as usual (one point, extents near the largest floats, a
// position or a maximum that is not a number, maxima of nothing or of everything) the list is
// still exactly that of testing every pair.
TEST_F(BondFindMany, SamePairsAtTheEdges) {
  struct Case {
    const char* name;
    float maximum, minimum;
    float (*position)(Int row, Int axis, float crowded);
  };
  const float nan = std::nanf("");
  static const float notANumber = nan;
  const Case cases[] = {
      {"all at one point", 1.6f, 0, [](Int, Int, float) { return 1.0f; }},
      {"all at one point, a minimum", 1.6f, 0.5f, [](Int, Int, float) { return 1.0f; }},
      {"one row far off", 1.6f, 0,
       [](Int r, Int a, float v) { return r == 7 ? (a == 2 ? -1e30f : 1e30f) : v; }},
      {"extents near the largest floats", 1.6f, 0,
       [](Int r, Int a, float v) { return r % 9 == 0 ? (a == 1 ? 3e38f : -3e38f) : v; }},
      {"a position not a number", 1.6f, 0,
       [](Int r, Int a, float v) { return r == 9 && a == 1 ? notANumber : v; }},
      {"maximum nothing, rows repeated", 0, 0,
       [](Int r, Int a, float v) { return r % 5 == 0 ? static_cast<float>(a) : v; }},
      {"maximum of everything", 1e30f, 0, [](Int, Int, float v) { return v; }},
      {"maximum infinite", INFINITY, 0, [](Int, Int, float v) { return v; }},
      {"maximum not a number", nan, 0, [](Int, Int, float v) { return v; }},
      {"maximum negative", -1.6f, 0, [](Int, Int, float v) { return v; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Module1::reset();
    std::mt19937 random(15);
    std::uniform_real_distribution<float> box(-4, 4);
    // 80 rows of atom numbers 1 to 4; the instruction joins atoms 1 and 2 (at most 400 pairs).
    for (Int r = 1; r <= 80; ++r) {
      latom = r;
      catomid(r) = 1 + r % 4;
      for (Int a = 1; a <= 3; ++a) catom(a, r) = k.position(r, a, box(random));
    }
    nc = 0;
    addBond(1, 1, 2, 2, k.maximum, k.minimum, 0.1f, 3, 1);
    findbonds();
    const std::vector<Row> expected = everyPair();
    ASSERT_EQ(nbonds, static_cast<Int>(expected.size()));
    for (Int b = 1; b <= nbonds; ++b) {
      const Row& e = expected[static_cast<std::size_t>(b - 1)];
      EXPECT_EQ(bonds(b, 2), static_cast<float>(std::get<1>(e)));
      EXPECT_EQ(bonds(b, 3), static_cast<float>(std::get<2>(e)));
      EXPECT_EQ(bonds(b, 4), static_cast<float>(std::get<3>(e)));
    }
  }
}

}  // namespace
}  // namespace kelvaro::test

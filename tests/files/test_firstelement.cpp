// Commands that place something at a position the user gives, with the structure's symmetry
// elements in another order: a plain atom number names the atom's image under element 1, so
// what is placed must still lie where it was asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/cifimport.h"
#include "files_test_support.h"
#include "model/cellselection.h"
#include "model/designator.h"
#include "model/symmetry.h"

namespace {

using namespace files_test;

class FirstElement : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    M::ParamFields f;
    ASSERT_TRUE(M::importCifFile(
        (std::filesystem::path(KELVARO_TEST_DATA) / "cif" / "c2c_2204100.cif").string(), f));
    ASSERT_EQ(M::nsym, 8);
  }
  static void swapElements(M::Int p, M::Int q) {
    for (int i = 1; i <= 3; ++i) {
      std::swap(M::ts(i, p), M::ts(i, q));
      for (int j = 1; j <= 3; ++j) std::swap(M::fs(j, i, p), M::fs(j, i, q));
    }
  }
};

TEST_F(FirstElement, TheUnitCellAndItsCornersLieAroundTheCentreGiven) {
  const std::string elements = [] {
    std::string all;
    for (M::Int n = 1; n <= M::nsym; ++n) all += M::matsym(n) + "\n";
    return all;
  }();
  // Element 1 as the file has it (x,y,z), the inversion, and an element with a translation.
  const M::Int inversion = 5, screw = 4;
  ASSERT_EQ(M::matsym(inversion), "-x,-y,-z") << elements;
  ASSERT_EQ(M::matsym(screw), ".500-x,.500+y,.500-z") << elements;
  std::vector<std::vector<std::string>> cells;
  for (const M::Int first : {M::Int(1), inversion, screw}) {
    SCOPED_TRACE(first);
    const M::Int atoms = M::natom;
    swapElements(1, first);
    M::latom = 0;
    M::nc = 0;
    kelvaro::Vec3 centre;
    centre(1) = 0.5f;
    centre(2) = 0.25f;
    centre(3) = 0.5f;
    ASSERT_EQ(M::unitCellCommand(centre, false, true), M::CellOutcome::Done);
    std::vector<std::string> inside;
    int corners = 0;
    for (M::Int l = 1; l <= M::latom; ++l) {
      kelvaro::Vec3 p;
      M::atomcoord(M::atomsid(l), p);
      if (M::atomlist(M::atomsid(l)) == M::natom) {  // a corner: centre +- 1/2 exactly
        ++corners;
        for (int i = 1; i <= 3; ++i)
          EXPECT_NEAR(std::fabs(p(i) - centre(i)), 0.5, 1e-5) << "corner " << l;
        continue;
      }
      for (int i = 1; i <= 3; ++i) EXPECT_LE(std::fabs(p(i) - centre(i)), 0.5f + 1e-5f);
      char row[80];
      std::snprintf(row, sizeof row, "%s %.4f %.4f %.4f",
                    M::chem(M::atomlist(M::atomsid(l))).c_str(), p(1), p(2), p(3));
      inside.push_back(row);
    }
    EXPECT_EQ(corners, 8);
    std::sort(inside.begin(), inside.end());
    cells.push_back(inside);
    M::natom = atoms;
    swapElements(1, first);
  }
  // 67 atoms, Z = 8 in C2/c: each atom of a general position has 8 images in the cell.
  EXPECT_GT(cells[0].size(), 400u);
  EXPECT_EQ(cells[1], cells[0]);
  EXPECT_EQ(cells[2], cells[0]);
}

}  // namespace

// Torsion and dihedral angles of a structure imported from its published CIF, against a
// computation of their own in Cartesian coordinates and against the torsions the CIF publishes.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "files/cifimport.h"
#include "files_test_support.h"
#include "model/designator.h"
#include "model/orientation.h"

namespace {

using namespace files_test;
using V = std::array<double, 3>;

V sub(const V& p, const V& q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }
V cross(const V& p, const V& q) {
  return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}
double dot(const V& p, const V& q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; }
double degreesBetween(const V& p, const V& q) {
  return std::acos(dot(p, q) / std::sqrt(dot(p, p) * dot(q, q))) * 180 / std::numbers::pi;
}

class ImportedAngles : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    M::ParamFields f;
    ASSERT_TRUE(M::importCifFile(
        (std::filesystem::path(KELVARO_TEST_DATA) / "cif" / "p21c_2008520_organic_Hiso.cif")
            .string(),
        f));
    ASSERT_EQ(M::nsym, 4);
  }

  // The code of the atom named `name` under element 1 without translation.
  static std::int64_t code(const std::string& name) {
    for (M::Int n = 1; n <= M::natom; ++n)
      if (M::chem(n) == name) return n * 100000 + 55501;
    ADD_FAILURE() << "no atom " << name;
    return 0;
  }

  // The atom's Cartesian position in Å, from the cell as the file gives it (a along x, b in the
  // xy plane), in double.
  static V cartesian(std::int64_t code) {
    const double a = 12.748, b = 6.110, c = 14.870;
    const double deg = std::numbers::pi / 180, al = 90 * deg, be = 99.51 * deg, ga = 90 * deg;
    const double cx = c * std::cos(be);
    const double cy = c * (std::cos(al) - std::cos(be) * std::cos(ga)) / std::sin(ga);
    const double cz = std::sqrt(c * c - cx * cx - cy * cy);
    const M::Int n = M::atomlist(code);
    const double x = M::pp(1, n), y = M::pp(2, n), z = M::pp(3, n);
    return {a * x + b * std::cos(ga) * y + cx * z, b * std::sin(ga) * y + cy * z, cz * z};
  }
};

TEST_F(ImportedAngles, TorsionsAndADihedralAgreeWithACartesianComputation) {
  struct Torsion {
    const char* chain[4];
    std::int64_t rest;  // element and translation of every atom of the chain
    double published;   // the CIF's torsion, with its sign
  };
  // Under element 3 (-x,-y,-z) one cell along b and c the chain is its mirror image, of the same
  // magnitude: the file's operators are read, not only its coordinates.
  const Torsion torsions[] = {
      {{"C7", "O3", "C5'", "C4'"}, 55501, 176.5},
      {{"C5'", "O3", "C7", "C3"}, 55501, 170.4},
      {{"C2", "C3", "C7", "O3"}, 55501, -179.7},
      {{"O1", "C2", "C3", "C3a"}, 56603, 6.7},
  };
  for (const Torsion& t : torsions) {
    SCOPED_TRACE(std::string(t.chain[0]) + "-" + t.chain[1] + "-" + t.chain[2] + "-" + t.chain[3]);
    std::array<std::int64_t, 7> codes{};
    V p[4];
    for (int k = 0; k < 4; ++k) {
      const std::int64_t atom = code(t.chain[k]);
      codes[static_cast<std::size_t>(3 + k)] = atom / 100000 * 100000 + t.rest;
      p[k] = cartesian(atom);
    }
    const double expected = degreesBetween(cross(sub(p[1], p[0]), sub(p[2], p[1])),
                                           cross(sub(p[2], p[1]), sub(p[3], p[2])));
    const std::optional<double> angle = M::anglebetween(M::AngleKind::Torsion, codes);
    ASSERT_TRUE(angle.has_value());
    EXPECT_NEAR(*angle, expected, 0.05);
    EXPECT_NEAR(*angle, std::fabs(t.published), 0.15);
  }

  const char* const plane1[3] = {"O1", "C2", "C3"};
  const char* const plane2[3] = {"O1'", "C2'", "C3'"};
  std::array<std::int64_t, 7> codes{};
  V p[3], q[3];
  for (int k = 0; k < 3; ++k) {
    codes[static_cast<std::size_t>(k)] = code(plane1[k]);
    codes[static_cast<std::size_t>(4 + k)] = code(plane2[k]);
    p[k] = cartesian(code(plane1[k]));
    q[k] = cartesian(code(plane2[k]));
  }
  const double expected = degreesBetween(cross(sub(p[1], p[0]), sub(p[2], p[0])),
                                         cross(sub(q[1], q[0]), sub(q[2], q[0])));
  const std::optional<double> angle = M::anglebetween(M::AngleKind::Dihedral, codes);
  ASSERT_TRUE(angle.has_value());
  EXPECT_NEAR(*angle, expected, 0.05);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace

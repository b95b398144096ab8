// The ellipsoids of a structure imported from its published CIF, against the U_eq the file
// gives for each anisotropic atom.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/cifimport.h"
#include "files_test_support.h"
#include "model/cell.h"
#include "model/text.h"

namespace {

using namespace files_test;

const std::filesystem::path cif =
    std::filesystem::path(KELVARO_TEST_DATA) / "cif" / "p21c_2008520_organic_Hiso.cif";

/// The U_eq the file gives each anisotropic atom (its atom-site rows marked Uani), by label.
std::map<std::string, float> fileUeq(const M::CifStructure& s) {
  std::map<std::string, float> ueq;
  for (const std::string& row : s.atoms) {
    std::istringstream words(row);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // label, type, x, y, z, U, ADP type, ...
    if (w.size() > 6 && w[6] == "Uani") ueq[w[0]] = float(kelvaro::val(w[5]));
  }
  return ueq;
}

kelvaro::Vec3 axis(int k, M::Int n) {
  kelvaro::Vec3 v;
  for (int i = 1; i <= 3; ++i) v(i) = M::pa(i, k, n);
  return v;
}

class ImportedThermal : public FilesTest {};

TEST_F(ImportedThermal, RealStructureMeanSquareIsUeq) {
  const M::CifContents contents = M::readCif(readText(cif));
  ASSERT_TRUE(contents.error.empty()) << contents.error;
  ASSERT_EQ(contents.structures.size(), 1u);
  const std::map<std::string, float> ueq = fileUeq(contents.structures[0]);
  M::ParamFields f;
  std::string notes;
  ASSERT_TRUE(M::importCifFile(cif.string(), f, notes));
  ASSERT_NEAR(M::a(2), 6.110f, 1e-6f);
  std::vector<M::Int> anisotropic;
  for (M::Int n = 1; n <= M::natom; ++n)
    if (M::tp(7, n) == 8) anisotropic.push_back(n);
  ASSERT_EQ(anisotropic.size(), 18u);
  EXPECT_TRUE(ui.messages.empty());

  // The file's U_eq, given to four places, for five atoms it rounds closely.
  const std::map<std::string, double> closeUeq = {
      {"O3", 0.0175}, {"C2", 0.0167}, {"C3'", 0.0173}, {"C6", 0.0191}, {"C7", 0.0155}};
  for (const M::Int n : anisotropic) {
    const std::string label = M::chem(n);
    double meanSquare = 0;
    for (int k = 1; k <= 3; ++k) {
      EXPECT_GT(M::ev(k, n), 0) << label;
      meanSquare += double(M::ev(k, n)) * M::ev(k, n) / 3;
    }
    EXPECT_LE(M::ev(1, n), M::ev(2, n)) << label;
    EXPECT_LE(M::ev(2, n), M::ev(3, n)) << label;
    for (int i = 1; i <= 3; ++i)
      for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(M::vmaav(axis(i, n), axis(k, n)), i == k ? 1.0f : 0.0f, 2e-5f)
            << label << " axes " << i << "," << k;
    // U_eq = trace(N U N G) / 3 with N the reciprocal axis lengths: the mean of the squared
    // radii, whatever the axes.
    const double U[3][3] = {{M::tp(1, n), M::tp(4, n), M::tp(5, n)},
                            {M::tp(4, n), M::tp(2, n), M::tp(6, n)},
                            {M::tp(5, n), M::tp(6, n), M::tp(3, n)}};
    double computed = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        computed += U[i][j] * std::sqrt(double(M::bb(i + 1, i + 1)) * M::bb(j + 1, j + 1)) *
                    M::aa(j + 1, i + 1) / 3;
    EXPECT_NEAR(meanSquare, computed, 2e-6) << label;
    if (closeUeq.count(label)) {
      EXPECT_NEAR(meanSquare, closeUeq.at(label), 1.5e-4) << label;
    }
    // Every anisotropic atom against the U_eq the file gives. The file rounds its U_eq from
    // another evaluation, so most atoms differ by more than its last digit; none by more than a
    // few per cent, far less than a wrong convention factor would make.
    ASSERT_TRUE(ueq.count(label)) << label;
    EXPECT_NEAR(meanSquare, ueq.at(label), 0.06 * ueq.at(label)) << label;
  }
  for (const auto& [label, value] : closeUeq) EXPECT_NEAR(ueq.at(label), value, 1e-9) << label;
}

}  // namespace

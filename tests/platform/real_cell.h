#pragma once
// A real crystal packed the way a user shows it: tetrachloro cyclotriphosphazene benzene
// hemisolvate (space group C2/c, 67 atoms, 39 of them anisotropic) with every atom of one or more
// unit cells side by side along b selected, cylinder bonds between neighbours, and one atom
// style for all atoms in colours that change from atom to atom. Shared by the picture tests and
// the benchmarks.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "files/structurefile.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"
#include "model/selection.h"
#include "render/rotation.h"

namespace kelvaro::testing {

/// Loads the structure and selects the atoms of `cells` unit cells along b (at most 1000 atoms:
/// two cells hold 1072, of which the first 1000 found are kept). `styleDigit` is the atom style
/// (1 shaded, 2 principal, 3 quadrant, 4 hollow); `solid` fills the atoms in colour with black
/// lines. `lines` is the number of lines along each bond.
inline bool loadRealCell(const std::string& dataDir, int cells, int styleDigit, bool solid,
                         float lines = 3) {
  using namespace Module1;
  std::ifstream in(dataDir + "/files_c2c_2204100.zrv", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Module1::reset();
  if (!openText(bytes.str(), "c2c.zrv")) return false;
  latom = 0;
  for (Int cb = 0; cb < cells; ++cb)
    for (Int s = 1; s <= nsym; ++s)
      for (Int n = 1; n <= natom; ++n) {
        kelvaro::Vec3 p;
        atomcoord(n * 100000 + 55500 + s, p);
        // The translation that brings the image into the cell [0, 1) on each axis.
        Int digit[3];
        for (Int i = 1; i <= 3; ++i)
          digit[i - 1] = 5 - static_cast<Int>(std::floor(p(i) + 1e-4f)) + (i == 2 ? cb : 0);
        const Int code = n * 100000 + digit[0] * 10000 + digit[1] * 1000 + digit[2] * 100 + s;
        atomcoord(code, p);
        store(code, p);
      }
  for (Int n = 1; n <= natom; ++n) {
    const Int colour = 1 + n % 9;
    kind(n) = static_cast<float>((solid ? 100 + colour * 10 : colour * 10) + styleDigit);
  }
  // P-N, P-O, C-C, C-N, C-H and O-H bonds; then the chlorine atoms (1 to 4) to phosphorus.
  nc = 2;
  const float heavy[9] = {
      5, static_cast<float>(natom), 5, static_cast<float>(natom), 1.7f, 0.5f, 0.05f, lines, 4};
  const float chlorine[9] = {1, 4, 5, 7, 2.1f, 1.5f, 0.06f, lines, 13};
  for (Int j = 1; j <= 9; ++j) {
    c(1, j) = heavy[j - 1];
    c(2, j) = chlorine[j - 1];
  }
  rotate(1, 0.35f);
  rotate(2, 0.5f);
  origin(0);
  return latom > 0;
}

}  // namespace kelvaro::testing

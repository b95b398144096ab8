// Hot paths of the structure model: the thermal ellipsoids of a full parameter list, and reading
// a full set of symmetry elements.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/cell.h"
#include "model/module1.h"
#include "model/symmetry.h"
#include "model/thermal.h"

namespace M = Module1;

namespace {

void monoclinicCell() {
  const float cell[] = {12.748f, 6.110f, 14.870f, 0, 0, 0, 90, 99.51f, 90};
  for (int i = 1; i <= 9; ++i) M::a(i) = cell[i - 1];
  M::unitcell();
}

// 400 atoms with distinct, positive definite U_ij (type 8).
void fullAnisotropicList() {
  M::natom = M::maxAtoms;
  for (int n = 1; n <= M::maxAtoms; ++n) {
    const float f = 1 + 0.5f * std::sin(0.37f * float(n));
    const float u[6] = {0.018f * f, 0.015f / f, 0.021f, 0.003f * f, 0.004f, -0.002f / f};
    for (int i = 1; i <= 6; ++i) M::tp(i, n) = u[i - 1];
    M::tp(7, n) = 8;
  }
}

void BM_ThermFourHundredAnisotropic(benchmark::State& state) {
  M::reset();
  monoclinicCell();
  fullAnisotropicList();
  for (auto _ : state) {
    M::therm();
    benchmark::DoNotOptimize(M::ev(1, M::maxAtoms));
  }
  state.SetItemsProcessed(state.iterations() * M::maxAtoms);
}
BENCHMARK(BM_ThermFourHundredAnisotropic);

void BM_SymmetryNinetyNineElements(benchmark::State& state) {
  // Equivalent positions of a high-symmetry group, with centring copies and the file's matrix
  // form mixed in, repeated up to 99 lines.
  const std::vector<std::string> forms = {
      "x, y, z",
      "-y, x-y, z+1/3",
      "-x+y, -x, z+2/3",
      "y, x, -z",
      "x-y, -y, -z+2/3",
      "-x, -x+y, -z+1/3",
      "1/2-x,1/2+y,-z",
      "-X+1/4, Y+3/4, -Z",
      ".5000 -1x  0y  0z ,.0000  0x  1y  0z ,.5000  0x  0y -1z ",
      "x+5/6, y+1/6, z+1/6"};
  std::vector<std::string> lines;
  for (int i = 0; i < M::maxUsableSym; ++i) lines.push_back(forms[i % forms.size()]);
  M::reset();
  for (auto _ : state) {
    M::nsym = 0;
    for (const std::string& line : lines) M::symmetry(line);
    benchmark::DoNotOptimize(M::ts(3, M::nsym));
  }
  state.SetItemsProcessed(state.iterations() * M::maxUsableSym);
}
BENCHMARK(BM_SymmetryNinetyNineElements);

}  // namespace

BENCHMARK_MAIN();

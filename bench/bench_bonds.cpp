// The bond search of one image: 1000 selected atoms and five bond instructions, dense enough that
// the search fills the plot's list of 1200 bonds in its last instruction.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "model/bondfind.h"
#include "model/designator.h"
#include "model/module1.h"

namespace M = Module1;

namespace {

// 1000 positions on a 10 x 10 x 10 grid 1.45 Å apart with a small irregular jitter (view
// coordinates, Å), standing for 100 atoms of the parameter list under ten symmetry elements.
void thousandSelectedAtoms() {
  M::latom = M::maxSelected;
  for (M::Int r = 1; r <= M::latom; ++r) {
    const M::Int i = r - 1;
    const float jitter = 0.05f * std::sin(1.7f * float(r));
    M::catom(1, r) = 1.45f * float(i % 10) + jitter;
    M::catom(2, r) = 1.45f * float((i / 10) % 10) - jitter;
    M::catom(3, r) = 1.45f * float(i / 100) + 0.5f * jitter;
    M::catomid(r) = M::designatorCode(i % 100 + 1, i / 100 + 1);
  }
}

// Five instructions over parts of the parameter list; together they ask for more than the list
// holds, and only the last one reaches its end.
void fiveInstructions() {
  const float rows[5][9] = {{1, 5, 1, 100, 1.6f, 0.9f, 0.04f, 5, 1},
                            {21, 25, 21, 35, 1.6f, 0.9f, 0.04f, 5, 2},
                            {41, 45, 41, 45, 1.6f, 0.9f, 0.02f, 1, 3},
                            {71, 72, 1, 100, 2.1f, 1.7f, 0.01f, 1, 4},
                            {1, 100, 1, 100, 2.1f, 0.9f, 0.04f, 5, 14}};
  M::nc = 5;
  for (M::Int n = 1; n <= 5; ++n)
    for (M::Int j = 1; j <= 9; ++j) M::c(n, j) = rows[n - 1][j - 1];
}

void BM_FindBondsThousandAtomsFiveInstructions(benchmark::State& state) {
  M::reset();
  thousandSelectedAtoms();
  fiveInstructions();
  for (auto _ : state) {
    M::findbonds();
    benchmark::DoNotOptimize(M::bonds(1, 1));
  }
  state.counters["bonds"] = double(M::nbonds);
  float last = 0;  // the last instruction that found a bond (the rows are sorted by depth)
  for (M::Int r = 1; r <= M::nbonds; ++r) last = std::max(last, M::bonds(r, 4));
  state.counters["lastInstruction"] = double(last);
}
BENCHMARK(BM_FindBondsThousandAtomsFiveInstructions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

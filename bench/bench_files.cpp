// Hot paths of the structure file and the distance commands: loading a full structure file,
// choosing atoms by distance until about a thousand are selected, and listing the distances
// around a hundred atoms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "files/structurefile.h"
#include "model/atomline.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"
#include "model/search.h"
#include "model/symmetry.h"
#include "model/thermal.h"
#include "model/ui.h"

namespace M = Module1;

namespace {

/// A P 21/c structure of n atoms spread over the cell, every tenth isotropic.
void structure(int n) {
  M::reset();
  const float cell[] = {14.2f, 10.6f, 18.9f, 0, 0, 0, 90, 104.3f, 90};
  for (int i = 1; i <= 9; ++i) M::a(i) = cell[i - 1];
  M::unitcell();
  for (const char* e : {"x, y, z", "-x, y+1/2, -z+1/2", "-x, -y, -z", "x, -y+1/2, z+1/2"})
    M::symmetry(e);
  for (int k = 1; k <= n; ++k) {
    // Multiples of k taken modulo 1 give fractional coordinates in [0, 1) that spread over the
    // cell without forming a grid.
    const double u = std::fmod(0.6180339887 * k, 1.0), v = std::fmod(0.7548776662 * k, 1.0),
                 w = std::fmod(0.5698402910 * k, 1.0);
    std::string line = "C";
    line += std::to_string(k);
    for (double x : {u, v, w}) {
      line += ", ";
      line += std::to_string(x);
    }
    M::positional(line);
    // Every tenth atom (k = 10, 20, ...) takes the row with type 6 and a zero second value; the
    // others take type 8 with six distinct values.
    const bool iso = k % 10 == 0;
    const float t[7] = {iso ? 0.04f : 0.021f, iso ? 0.0f : 0.025f, 0.019f, 0.002f, -0.003f, 0.001f,
                        iso ? 6.0f : 8.0f};
    for (int j = 1; j <= 7; ++j) M::tp(j, k) = t[j - 1];
  }
  // The thermal rows of all n atoms are set before this single pass.
  M::therm();
}

/// A report list that only counts its rows.
struct CountingList : kelvaro::ReportList {
  std::int64_t rows = 0;
  void RemoveAllRows() override { rows = 0; }
  void AddRow(const std::string&) override { ++rows; }
};

struct CountingUi : kelvaro::Ui {
  CountingList list;
  kelvaro::ReportList* reportList() override { return &list; }
};

void BM_OpenStructureFile400Atoms(benchmark::State& state) {
  structure(400);
  // The designators are written while latom is 0, and only then is latom raised to 400, so the
  // text below carries those 400 codes.
  M::latom = 0;
  for (int i = 1; i <= 400; ++i) M::atomsid(i) = M::designatorCode(i);
  M::latom = 400;
  // The text is built once, outside the loop, so each iteration times only openText on the same
  // bytes.
  const std::string text = M::structureText();
  for (auto _ : state) {
    M::openText(text, "bench.zrv");
    benchmark::DoNotOptimize(M::natom);
  }
  state.counters["atoms"] = static_cast<double>(M::natom);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OpenStructureFile400Atoms)->Unit(benchmark::kMillisecond);

void BM_ChooseByDistanceToAThousandAtoms(benchmark::State& state) {
  structure(120);
  for (auto _ : state) {
    // The selection is emptied on every pass, so each search starts from the same state rather
    // than growing the previous pass's selection.
    M::latom = 0;
    M::ar(1) = 1;
    M::ar(2) = 64;
    M::ar(3) = 1;
    M::ar(4) = M::natom;
    M::ar5 = 3.9f;
    M::quest = "Choose";
    M::search();
    benchmark::DoNotOptimize(M::latom);
  }
  state.counters["selected"] = static_cast<double>(M::latom);
}
BENCHMARK(BM_ChooseByDistanceToAThousandAtoms)->Unit(benchmark::kMillisecond);

void BM_DistanceListingOf100Atoms(benchmark::State& state) {
  structure(200);
  CountingUi ui;
  // The counting interface receives the listing's rows; it is removed after the loop so that no
  // later code reports into this local object.
  kelvaro::setUi(&ui);
  for (auto _ : state) {
    // The count restarts on each pass, so the counter reports the rows of the last pass alone.
    ui.list.rows = 0;
    M::ar(1) = 1;
    M::ar(2) = 100;
    M::ar(3) = 1;
    M::ar(4) = M::natom;
    M::ar5 = 3.0f;
    M::quest = "Distances";
    M::search();
  }
  state.counters["rows"] = static_cast<double>(ui.list.rows);
  kelvaro::setUi(nullptr);
}
BENCHMARK(BM_DistanceListingOf100Atoms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

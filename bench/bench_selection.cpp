// The selection commands on a real C2/c structure grown to 120 atoms: one unit cell chosen
// (about a thousand positions), and the distances of every atom within 3 Å listed.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "files/structurefile.h"
#include "model/atomline.h"
#include "model/cellselection.h"
#include "model/module1.h"
#include "model/search.h"
#include "model/ui.h"

namespace M = Module1;

namespace {

/// The 67 atoms of tetrachloro cyclotriphosphazene benzene hemisolvate (C2/c, eight elements),
/// and 53 more: the first 53 moved half a cell along a, which no element of C2/c maps onto.
void c2cStructure() {
  std::ifstream in(std::string(KELVARO_TEST_DATA) + "/files_c2c_2204100.zrv");
  std::stringstream text;
  text << in.rdbuf();
  M::reset();
  M::openText(text.str(), "files_c2c_2204100.zrv");
  const M::Int real = M::natom;
  for (M::Int k = 1; M::natom < 120 && k <= real; ++k) {
    std::string line = "X";
    line += std::to_string(k);
    for (float x : {M::pp(1, k) + 0.5f, M::pp(2, k), M::pp(3, k)}) {
      line += ", ";
      line += std::to_string(x);
    }
    M::positional(line);
  }
}

struct CountingList : kelvaro::ReportList {
  std::int64_t rows = 0;
  void RemoveAllRows() override { rows = 0; }
  void AddRow(const std::string&) override { ++rows; }
};

struct CountingUi : kelvaro::Ui {
  CountingList list;
  kelvaro::ReportList* reportList() override { return &list; }
};

void BM_UnitCellOf120AtomsC2c(benchmark::State& state) {
  c2cStructure();
  kelvaro::Vec3 centre;
  for (M::Int i = 1; i <= 3; ++i) centre(i) = 0.5f;
  for (auto _ : state) {
    M::latom = 0;
    M::unitCellCommand(centre, false, false);
    benchmark::DoNotOptimize(M::latom);
  }
  state.counters["atoms"] = static_cast<double>(M::natom);
  state.counters["selected"] = static_cast<double>(M::latom);
}
BENCHMARK(BM_UnitCellOf120AtomsC2c)->Unit(benchmark::kMillisecond);

void BM_DistancesOf120AtomsC2cWithin3A(benchmark::State& state) {
  c2cStructure();
  CountingUi ui;
  kelvaro::setUi(&ui);
  for (auto _ : state) {
    ui.list.rows = 0;
    M::ar(1) = 1;
    M::ar(2) = M::natom;
    M::ar(3) = 1;
    M::ar(4) = M::natom;
    M::ar5 = 3.0f;
    M::quest = "Distances";
    M::search();
  }
  state.counters["rows"] = static_cast<double>(ui.list.rows);
  kelvaro::setUi(nullptr);
}
BENCHMARK(BM_DistancesOf120AtomsC2cWithin3A)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// CIF import of the largest real structure of the test data: parsing the whole file, and the
// import into the Parameters window's fields with its Interpret.

#include <benchmark/benchmark.h>

#include <string>

#include "files/cifimport.h"
#include "files/textlines.h"
#include "model/interpret.h"
#include "model/module1.h"

namespace M = Module1;

namespace {

const std::string largest = std::string(KELVARO_TEST_DATA) + "/cif/c2c_2204100.cif";

void BM_ReadCif(benchmark::State& state) {
  std::string bytes;
  if (kelvaro::readFile(largest, bytes, std::uint64_t{1} << 26) != kelvaro::ReadOutcome::read)
    state.SkipWithError("no test file");
  for (auto _ : state) {
    M::CifContents contents = M::readCif(bytes);
    benchmark::DoNotOptimize(contents);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadCif)->Unit(benchmark::kMicrosecond);

void BM_ImportCif(benchmark::State& state) {
  M::reset();
  for (auto _ : state) {
    M::ParamFields f;
    benchmark::DoNotOptimize(M::importCifFile(largest, f));
  }
  if (M::natom != 67) state.SkipWithError("the structure was not imported");
}
BENCHMARK(BM_ImportCif)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

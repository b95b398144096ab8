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

// A block beyond the program's capacity in every way the import converts: 480 sites in Cartesian
// coordinates, some as fractions of an angstrom, dotted names, operators from the Hall symbol,
// and anisotropic rows.
void BM_ReadCifBeyondCapacity(benchmark::State& state) {
  std::string text =
      "data_large\n_cell.length_a 21.5\n_cell.length_b 23.25\n_cell.length_c 19.75\n"
      "_cell.angle_alpha 90\n_cell.angle_beta 101.5\n_cell.angle_gamma 90\n"
      "_space_group.name_Hall '-C 2yc'\n"
      "loop_\n_atom_site.label\n_atom_site.type_symbol\n_atom_site.Cartn_x\n"
      "_atom_site.Cartn_y\n_atom_site.Cartn_z\n_atom_site.U_iso_or_equiv\n";
  std::string aniso =
      "loop_\n_atom_site_aniso.label\n_atom_site_aniso.U_11\n"
      "_atom_site_aniso.U_22\n_atom_site_aniso.U_33\n_atom_site_aniso.U_12\n"
      "_atom_site_aniso.U_13\n_atom_site_aniso.U_23\n";
  for (int k = 1; k <= 480; ++k) {
    const std::string label = "C" + std::to_string(k);
    text += label + " C " + std::to_string(k % 20) + ".125(3) 1/" + std::to_string(k % 7 + 1) +
            " " + std::to_string(k % 17) + ".5 0.021(2)\n";
    aniso += label + " 0.02 0.03 0.025 0.001 -0.002 0.003\n";
  }
  text += aniso;
  for (auto _ : state) {
    M::CifContents contents = M::readCif(text);
    benchmark::DoNotOptimize(contents);
  }
  if (M::readCif(text).structures.at(0).atoms.size() != 400)
    state.SkipWithError("the block was not read to the capacity");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCifBeyondCapacity)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

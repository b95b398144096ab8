// Interpret on any text in the Parameters window's fields (see fieldParts for the input form).
// Interpret takes what fits and says when a capacity stops it, so it never refuses: the model
// stays within the capacities, the fields Interpret writes back read again to as many atoms and
// symmetry elements, and the structure is saved and loaded whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support.h"
#include "model/interpret.h"
#include "model/module1.h"
#include "model/thermalrows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvaro::fuzz;
  startFromFixture();
  const std::vector<std::string> parts =
      fieldParts({reinterpret_cast<const char*>(data), size}, 13);
  Module1::ParamFields f;
  f.title = parts[0];
  f.sgroup = parts[1];
  for (std::size_t k = 0; k < 6; ++k) f.cell[k] = parts[2 + k];
  f.symmetry = parts[8];
  f.centering = parts[9];
  f.atoms = parts[10];
  Module1::thermal = parts[11];
  // The program only ever holds one of the two orders, whatever a file's heading says.
  Module1::aniso = parts[12] == Module1::secondThermalOrder ? Module1::secondThermalOrder
                                                            : Module1::firstThermalOrder;
  Module1::translate = 0;
  Module1::interpret(f);
  checkCounts();
  if (f.list1.size() != std::size_t(Module1::nsym)) fail("list1 misses elements");
  if (f.list2.size() != std::size_t(Module1::natom)) fail("list2 misses atoms");

  const std::int64_t atoms = Module1::natom, elements = Module1::nsym;
  Module1::translate = 1;
  Module1::interpret(f);
  // The centring was applied once; applying it again would add elements by design.
  f.centering.clear();
  Module1::thermal.clear();
  Module1::interpret(f);
  checkCounts();
  if (Module1::natom != atoms) fail("the written atom lines read to another number of atoms");
  if (Module1::nsym != elements) fail("the written symmetry lines read to another number");
  checkSaveAndLoad();
  return 0;
}

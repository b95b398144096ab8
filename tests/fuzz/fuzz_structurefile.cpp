// The structure file reader (Load) on any bytes. A refused file leaves the structure as it was;
// a read one stays within the capacities, what Save writes of it loads again with every atom,
// element, selected atom and bond instruction, and from then on Save and Load change nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/structurefile.h"
#include "fuzz/support.h"
#include "model/module1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvaro::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  startFromFixture();
  const Snapshot before = snapshot();
  if (!Module1::openText(bytes, "input.zrv")) {
    if (const std::string changed = firstDifference(before, snapshot()); !changed.empty())
      fail("a refused file changed " + changed);
    return 0;
  }
  checkCounts();
  checkSaveAndLoad();
  // A file that leaves values out is completed by the first load; what is saved then is final.
  const std::string saved = Module1::structureText();
  Module1::openText(saved, "input.zrv");
  if (Module1::structureText() != saved) fail("the saved text loads to another structure");
  return 0;
}

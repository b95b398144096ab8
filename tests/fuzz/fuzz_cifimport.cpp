// The CIF import on any bytes, from the file through the Parameters fields into the model. A
// refused file leaves the structure and the fields as they were; an imported one stays within
// the capacities, lists every atom and element it holds, and is saved and loaded whole.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/cifimport.h"
#include "fuzz/support.h"
#include "model/module1.h"

namespace {
std::string path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The import reads a file, as the program does: each input is written to this one.
  path = (std::filesystem::temp_directory_path() /
          ("kelvaro-fuzz-" + std::to_string(::getpid()) + ".cif"))
             .string();
  std::atexit([] { std::remove(path.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvaro::fuzz;
  startFromFixture();
  Module1::ParamFields fields;
  Module1::translate = 1;
  Module1::interpret(fields);  // the fields show the structure, as the open window does
  const Snapshot before = snapshot();
  const Module1::ParamFields shown = fields;

  if (!(std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), std::streamsize(size))))
    fail("cannot write " + path);
  if (!Module1::importCifFile(path, fields)) {
    if (const std::string changed = firstDifference(before, snapshot()); !changed.empty())
      fail("a refused CIF changed " + changed);
    if (const std::string changed = firstDifference(shown, fields); !changed.empty())
      fail("a refused CIF changed the field " + changed);
    return 0;
  }
  checkCounts();
  if (fields.list1.size() != std::size_t(Module1::nsym)) fail("list1 misses elements");
  if (fields.list2.size() != std::size_t(Module1::natom)) fail("list2 misses atoms");
  checkSaveAndLoad();
  return 0;
}

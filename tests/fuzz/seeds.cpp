// Writes the Interpret target's starting inputs: the fields of every structure file and every
// first structure of every CIF under tests/data, as the Parameters window would hold them.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/cifimport.h"
#include "files/structurefile.h"
#include "fuzz/support.h"
#include "model/module1.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  int written = 0;
  auto write = [&](const std::string& text) {
    std::ofstream(out / ("seed" + std::to_string(++written)), std::ios::binary) << text;
  };
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(KELVARO_TEST_DATA)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".zrv" && ext != ".cif") continue;
    Module1::reset();
    Module1::ParamFields f;
    if (ext == ".zrv") {
      Module1::open(entry.path().string());
      Module1::translate = 1;
      Module1::interpret(f);
    } else if (!Module1::importCifFile(entry.path().string(), f)) {
      continue;
    }
    write(kelvaro::fuzz::fieldsText(f, Module1::thermal, Module1::aniso));
  }
  std::printf("%d seeds in %s\n", written, out.c_str());
  return written > 0 ? 0 : 1;
}

#pragma once
// What the tests of the structure file, the CIF import and the reports share: the recording
// stand-in for the program around them, a fresh folder for each test, and text helpers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/structurefile.h"
#include "model/module1.h"
#include "support/recording_ui.h"

namespace files_test {

namespace M = Module1;

using kelvaro::test::RecordingList;
using kelvaro::test::RecordingUi;

class FilesTest : public ::testing::Test {
 protected:
  RecordingUi ui;
  std::filesystem::path dir;
  void SetUp() override {
    M::reset();
    kelvaro::setUi(&ui);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("kelvaro_files_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    kelvaro::setUi(nullptr);
    std::filesystem::remove_all(dir);
  }
};

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

inline std::string dataFile(const std::string& name) {
  return readText(std::filesystem::path(KELVARO_TEST_DATA) / name);
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

inline std::string joinLines(const std::vector<std::string>& ls) {
  std::string text;
  for (const std::string& l : ls) text += l + "\n";
  return text;
}

/// What a load or an import gives: the file written back, and the ellipsoids and elements computed
/// from it.
inline std::string loadedModel() {
  std::string text = M::structureText();
  for (std::int64_t n = 1; n <= M::natom; ++n)
    for (int k = 1; k <= 3; ++k) {
      text += " " + std::to_string(M::ev(k, n));
      for (int i = 1; i <= 3; ++i) text += " " + std::to_string(M::pa(i, k, n));
    }
  for (std::int64_t n = 1; n <= M::nsym; ++n)
    for (int i = 1; i <= 3; ++i) {
      text += " " + std::to_string(M::ts(i, n));
      for (int j = 1; j <= 3; ++j) text += " " + std::to_string(M::fs(j, i, n));
    }
  return text;
}

}  // namespace files_test

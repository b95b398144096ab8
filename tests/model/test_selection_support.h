#pragma once
// A recording stand-in for the program around the model, and small builders of test structures,
// shared by the selection, search and listing tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cell.h"
#include "model/module1.h"
#include "model/search.h"
#include "model/symmetry.h"
#include "support/recording_ui.h"

namespace selection_test {

namespace M = Module1;

using kelvaro::test::RecordingUi;

/// Every test starts from the program-start state with the recording stand-in installed.
class ModelTest : public ::testing::Test {
 protected:
  RecordingUi ui;
  void SetUp() override {
    M::reset();
    kelvaro::setUi(&ui);
  }
  void TearDown() override { kelvaro::setUi(nullptr); }
  const std::vector<std::string>& rows() const { return ui.list.rows; }
  /// A distance command as the origin-and-target-run dialog gives it.
  void runSearch(std::int64_t first, std::int64_t last, std::int64_t target1, std::int64_t target2,
                 float limit, const std::string& word) {
    M::ar(1) = first;
    M::ar(2) = last;
    M::ar(3) = target1;
    M::ar(4) = target2;
    M::ar5 = limit;
    M::quest = word;
    M::search();
  }
};

inline void setCell(float a, float b, float c, float alpha, float beta, float gamma) {
  const float v[] = {a, b, c, 0, 0, 0, alpha, beta, gamma};
  for (int i = 1; i <= 9; ++i) M::a(i) = v[i - 1];
  M::unitcell();
}

inline void setSymmetry(const std::vector<std::string>& elements) {
  M::nsym = 0;
  for (const std::string& e : elements) M::symmetry(e);
}

/// Appends an atom to the parameter list.
inline void addAtom(const std::string& name, float x, float y, float z) {
  ++M::natom;
  M::chem(M::natom) = name;
  M::pp(1, M::natom) = x;
  M::pp(2, M::natom) = y;
  M::pp(3, M::natom) = z;
  M::kind(M::natom) = 12;
}

inline kelvaro::Vec3 vec(float x, float y, float z) {
  kelvaro::Vec3 v;
  v(1) = x;
  v(2) = y;
  v(3) = z;
  return v;
}

inline std::vector<std::int64_t> selectedCodes() {
  std::vector<std::int64_t> codes;
  for (std::int64_t i = 1; i <= M::latom; ++i) codes.push_back(M::atomsid(i));
  return codes;
}

}  // namespace selection_test

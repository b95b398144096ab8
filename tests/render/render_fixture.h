#pragma once
// A small structure built in memory for the drawing tests: a cubic cell, the identity symmetry
// element, spherical atoms whose axes are the reference vectors, and a Ui that records what the
// drawing tells the user.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"
#include "render/frame.h"
#include "render/recording_surface.h"
#include "support/recording_ui.h"

namespace kelvaro::test {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::reset();
    setUi(&ui);
  }
  void TearDown() override { setUi(nullptr); }

  /// A cubic cell of `edge` Å with the identity as symmetry element 1 (the default frame: reference
  /// vector 1 along a, 2 along b, 3 along c).
  static void cubicCell(float edge = 10) {
    using namespace Module1;
    for (Int i = 1; i <= 3; ++i) {
      a(i) = edge;
      a(i + 6) = 90;
    }
    unitcell();
    nsym = 1;
    for (Int i = 1; i <= 3; ++i) fs(i, i, 1) = 1;
  }

  /// One parallel-projected image at a fixed `pixelsPerAngstrom`, ellipsoid scale factor 1, in the
  /// frame the reference vectors give.
  static void fixedScale(float pixelsPerAngstrom) {
    using namespace Module1;
    plainFrame();
    view = 0;
    stereo = 1;
    istereo = 1;
    autoscale = 0;
    scal1 = pixelsPerAngstrom;
    scal2 = 1;
  }

  /// Appends an atom with a spherical ellipsoid of radius `radius` Å and style code `style`;
  /// returns its number.
  static Module1::Int addAtom(const std::string& name, float x, float y, float z, float radius,
                              float style = 12) {
    using namespace Module1;
    const Int n = ++natom;
    chem(n) = name;
    pp(1, n) = x;
    pp(2, n) = y;
    pp(3, n) = z;
    kind(n) = style;
    for (Int k = 1; k <= 3; ++k) {
      ev(k, n) = radius;
      for (Int i = 1; i <= 3; ++i) pa(i, k, n) = refv(i, k);
    }
    return n;
  }

  /// Selects the position of a designator code (or plain atom number).
  static void select(Module1::Int code) {
    using namespace Module1;
    ++latom;
    atomsid(latom) = code;
    Vec3 xyz;
    atomcoord(code, xyz);
    for (Int i = 1; i <= 3; ++i) atoms(i, latom) = xyz(i);
  }

  /// Appends a bond instruction: runs of atom numbers, distances in Å, radius, lines, colour code.
  static void addBond(float o1, float o2, float t1, float t2, float dmax, float dmin, float radius,
                      float lines, float colour) {
    using namespace Module1;
    const Int n = ++nc;
    const float row[9] = {o1, o2, t1, t2, dmax, dmin, radius, lines, colour};
    for (Int j = 1; j <= 9; ++j) c(n, j) = row[j - 1];
  }

  RecordingUi ui;
};

}  // namespace kelvaro::test

/*
 * Holds the program's shared state and its initialisers, the abort used when an index falls
 * outside an array, and the switch between an installed user interface and a silent default.
 * create zeroes or empties every global, startupValues fills in the start-up constants and
 * defaults, and emptyStructure clears only the structure and the selection. reset runs create and
 * then startupValues, in that order.
 */
#include <cstdio>
#include <cstdlib>

#include "model/module1.h"
#include "model/scales.h"
#include "model/ui.h"

namespace kelvaro {

void indexFailure(const char* what, std::int64_t index, std::int64_t upper) {
  std::fprintf(stderr, "kelvaro: %s %lld outside 0..%lld\n", what, static_cast<long long>(index),
               static_cast<long long>(upper));
  // Never returns: after the message on stderr the process ends.
  std::abort();
}

namespace {
// A default-constructed interface that answers whenever none is installed, so ui() always has an
// object to return.
Ui quietUi;
Ui* installedUi = nullptr;
}  // namespace

Ui& ui() { return installedUi ? *installedUi : quietUi; }
// The pointer is only stored here, never deleted; passing nullptr falls back to quietUi.
void setUi(Ui* u) { installedUi = u; }

}  // namespace kelvaro

namespace Module1 {

void create() {
  natom = 0;
  chem.fill({});
  pp.fill(0);
  tp.fill(0);
  kind.fill(0);
  other.fill({});
  aniso.clear();
  thermal.clear();
  ev.fill(0);
  pa.fill(0);
  header.clear();
  sgroup.clear();
  filename.clear();
  nsym = 0;
  fs.fill(0);
  ts.fill(0);
  a.fill(0);
  aa.fill(0);
  bb.fill(0);
  refv.fill(0);
  wrkv.fill(0);
  aarev.fill(0);
  aawrk.fill(0);
  orgn.fill(0);
  originPending = false;
  latom = 0;
  atomsid.fill(0);
  atoms.fill(0);
  catom.fill(0);
  catomid.fill(0);
  nc = 0;
  c.fill(0);
  nbonds = 0;
  bonds.fill(0);
  bonderrorflag = 0;
  da.fill(0);
  pat.fill(0);
  rms.fill(0);
  pac.fill(0);
  qq.fill(0);
  d.fill(0);
  dp.fill(0);
  matrix1.fill(0);
  matrix2.fill(0);
  matrix3.fill(0);
  scal2 = scal0 = scal4 = pf = scal3 = stereorotation = scal1 = 0;
  autoscale = 0;
  view = 0;
  stereo = istereo = iw = 0;
  kolor.fill({});
  quest.clear();
  ar.fill(0);
  ar5 = 0;
  translate = 0;
  downx = downy = 0;
  downz = false;
  PrinterSettings.clear();
  Paramopen = Thermalopen = chooseopen = ORGopen = ORGTARopen = cellopen = false;
  kindopen = bondopen = bondeditopen = graphopen = keyopen = adjustopen = false;
  orientopen = Vectoropen = dihedralopen = HelpADCopen = false;
  CR.clear();
  degree.clear();
  angstrom.clear();
  appname.clear();
  version.clear();
  websource.clear();
}

// Sets the counts to zero but leaves the arrays they count as they are, and fills colour slots 1
// to 10 and the scale defaults.
void startupValues() {
  CR = "\r";
  appname = "Kelvaro.app";
  degree = "\xC2\xB0";             // U+00B0
  angstrom = "\xC3\x85 (100 pm)";  // U+00C5
  natom = 0;
  nsym = 0;
  latom = 0;
  nc = 0;
  graphopen = orientopen = keyopen = adjustopen = chooseopen = kindopen = false;
  bondopen = bondeditopen = ORGopen = ORGTARopen = cellopen = dihedralopen = false;
  HelpADCopen = Thermalopen = Paramopen = false;
  stereorotation = defaultStereoRotation;
  stereo = 1;
  pf = defaultPictureFactor;
  iw = 1;
  bonderrorflag = 0;
  kolor(1) = {0, 0, 0};
  kolor(2) = {255, 51, 51};
  kolor(3) = {0, 200, 0};
  kolor(4) = {51, 51, 255};
  kolor(5) = {255, 255, 0};
  kolor(6) = {255, 125, 0};
  kolor(7) = {153, 0, 153};
  kolor(8) = {0, 225, 225};
  kolor(9) = {125, 125, 125};
  kolor(10) = {255, 255, 255};
  view = 0;
  scal0 = defaultOverallScale;
  scal1 = 1.0f;
  scal2 = defaultEllipsoidScale;
  scal4 = defaultHydrogenScale;
  scal3 = defaultLineScale;
}

void emptyStructure() {
  // Unlike create, this marks the origin as pending; the cell and view matrices, the scales, the
  // colours, the bond table and nbonds stay as they were.
  originPending = true;
  natom = 0;
  nsym = 0;
  latom = 0;
  nc = 0;
  thermal.clear();
  chem.fill({});
  pp.fill(0);
  tp.fill(0);
  kind.fill(0);
  other.fill({});
  ev.fill(0);
  pa.fill(0);
  fs.fill(0);
  ts.fill(0);
  atomsid.fill(0);
  atoms.fill(0);
  c.fill(0);
}

void reset() {
  // create must run first, because it also empties CR, degree and angstrom, which startupValues
  // then sets.
  create();
  startupValues();
}

}  // namespace Module1

#include "model/plausible.h"

#include <cfloat>
#include <cmath>

#include "model/text.h"
#include "model/textutil.h"

namespace Module1 {

namespace {

constexpr const char* edgeNames[3] = {"a", "b", "c"};
constexpr const char* angleNames[3] = {"alpha", "beta", "gamma"};
constexpr double radiansPerDegree = 0.017453292519943295;
// The square of the volume of a cell of unit edges below which the three angles are taken as
// lying in one plane: a cell a thousand times flatter than its edges is no crystal.
constexpr double leastVolumeFactor = 1e-6;

bool impossibleSingle(float v) { return !std::isfinite(v) || std::fabs(v) >= FLT_MAX; }

}  // namespace

bool finiteSingle(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

std::string cellProblem(const std::array<std::string, 6>& values, CellSource source) {
  double angle[3] = {90, 90, 90};
  for (int k = 0; k < 6; ++k) {
    const std::string text(trimText(values[std::size_t(k)]));
    if (text.empty()) continue;  // not given: the cell's default
    const double v = kelvaro::val(text);
    if (v == 0 && source == CellSource::typed) continue;
    if (k < 3) {
      if (!(finiteSingle(v) && v > 0 && v <= maxCellEdge))
        return "The cell edge " + std::string(edgeNames[k]) + " (" + text +
               ") cannot be used: an edge must be above 0 and at most 10000 \xC3\x85.";
    } else {
      if (!(finiteSingle(v) && v > 0 && v < 180))
        return "The cell angle " + std::string(angleNames[k - 3]) + " (" + text +
               ") cannot be used: an angle must lie between 0 and 180 degrees.";
      angle[k - 3] = static_cast<double>(static_cast<float>(v));
    }
  }
  const double ca = std::cos(angle[0] * radiansPerDegree), cb = std::cos(angle[1] * radiansPerDegree),
               cg = std::cos(angle[2] * radiansPerDegree);
  const double volume = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  if (!(volume > leastVolumeFactor))
    return "The cell angles alpha, beta and gamma (" + kelvaro::plain(float(angle[0])) + ", " +
           kelvaro::plain(float(angle[1])) + ", " + kelvaro::plain(float(angle[2])) +
           ") leave the cell no volume.";
  return {};
}

std::string atomValueProblem(std::int64_t n, const std::string& line) {
  static const char* const coordinateNames[4] = {"", "x coordinate", "y coordinate",
                                                 "z coordinate"};
  std::string what;
  for (int j = 1; j <= 3 && what.empty(); ++j)
    if (impossibleSingle(pp(j, n))) what = coordinateNames[j];
  for (int j = 1; j <= 7 && what.empty(); ++j)
    if (impossibleSingle(tp(j, n)))
      what = j == 7 ? std::string("thermal type") : "thermal value " + std::to_string(j);
  if (what.empty()) return {};
  std::string message = "The " + what + " of atom " + chem(n) +
                        " is not a number the program can hold.";
  if (!line.empty()) message += CR + line;
  return message;
}

struct StructureCopy::State {
  Int natom = Module1::natom;
  decltype(Module1::chem) chem = Module1::chem;
  decltype(Module1::pp) pp = Module1::pp;
  decltype(Module1::tp) tp = Module1::tp;
  decltype(Module1::kind) kind = Module1::kind;
  decltype(Module1::other) other = Module1::other;
  std::string aniso = Module1::aniso, thermal = Module1::thermal;
  decltype(Module1::ev) ev = Module1::ev;
  decltype(Module1::pa) pa = Module1::pa;
  std::string header = Module1::header, sgroup = Module1::sgroup, filename = Module1::filename;
  Int nsym = Module1::nsym;
  decltype(Module1::fs) fs = Module1::fs;
  decltype(Module1::ts) ts = Module1::ts;
  decltype(Module1::a) a = Module1::a;
  decltype(Module1::aa) aa = Module1::aa;
  decltype(Module1::bb) bb = Module1::bb;
  decltype(Module1::refv) refv = Module1::refv, wrkv = Module1::wrkv, aarev = Module1::aarev,
                          aawrk = Module1::aawrk;
  decltype(Module1::orgn) orgn = Module1::orgn;
  bool originPending = Module1::originPending;
  Int latom = Module1::latom;
  decltype(Module1::atomsid) atomsid = Module1::atomsid;
  decltype(Module1::atoms) atoms = Module1::atoms;
  Int nc = Module1::nc;
  decltype(Module1::c) c = Module1::c;
  float scal2 = Module1::scal2, scal0 = Module1::scal0, scal4 = Module1::scal4,
        pf = Module1::pf, scal3 = Module1::scal3, stereorotation = Module1::stereorotation;
  decltype(Module1::ar) ar = Module1::ar;
  float ar5 = Module1::ar5;
};

StructureCopy::StructureCopy() : state_(std::make_shared<const State>()) {}

void StructureCopy::restore() const {
  const State& s = *state_;
  natom = s.natom;
  chem = s.chem;
  pp = s.pp;
  tp = s.tp;
  kind = s.kind;
  other = s.other;
  aniso = s.aniso;
  thermal = s.thermal;
  ev = s.ev;
  pa = s.pa;
  header = s.header;
  sgroup = s.sgroup;
  filename = s.filename;
  nsym = s.nsym;
  fs = s.fs;
  ts = s.ts;
  a = s.a;
  aa = s.aa;
  bb = s.bb;
  refv = s.refv;
  wrkv = s.wrkv;
  aarev = s.aarev;
  aawrk = s.aawrk;
  orgn = s.orgn;
  originPending = s.originPending;
  latom = s.latom;
  atomsid = s.atomsid;
  atoms = s.atoms;
  nc = s.nc;
  c = s.c;
  scal2 = s.scal2;
  scal0 = s.scal0;
  scal4 = s.scal4;
  pf = s.pf;
  scal3 = s.scal3;
  stereorotation = s.stereorotation;
  ar = s.ar;
  ar5 = s.ar5;
}

}  // namespace Module1

/*
 * Checks the cell values and the atom values a structure is given for numbers the model can hold,
 * and keeps a copy of the model's variables so that they can be put back. cellProblem reads each
 * of the six texts with cellValue and refuses the first one that is not a number or lies out of
 * range, then tests the volume the three angles leave. atomValueProblem looks at one atom's
 * coordinates and then its thermal values. StructureCopy's constructor and restore both go through
 * eachPart, so one list names every variable that is copied in and copied back.
 */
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

// A value that the reading saturated to FLT_MAX counts as impossible here, while finiteSingle
// still takes FLT_MAX.
bool impossibleSingle(float v) { return !std::isfinite(v) || std::fabs(v) >= FLT_MAX; }

}  // namespace

double cellValue(std::string_view text) { return kelvaro::val(trimText(text)); }

bool finiteSingle(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

std::string cellProblem(const std::array<std::string, 6>& values, CellSource source) {
  double angle[3] = {90, 90, 90};
  for (int k = 0; k < 6; ++k) {
    const std::string text(trimText(values[std::size_t(k)]));
    if (text.empty()) continue;  // not given: the cell's default
    // Its leading digits are no value: '9,3' is not 9 Å, nor '1/4' 1 degree.
    if (!kelvaro::isNumber(text))
      return "The cell " + std::string(k < 3 ? "edge " : "angle ") +
             (k < 3 ? edgeNames[k] : angleNames[k - 3]) + " (" + text + ") is not a number.";
    const double v = cellValue(text);
    // A typed 0 keeps the default. A 0 from a file goes on and is refused by the test v > 0.
    if (v == 0 && source == CellSource::typed) continue;
    if (k < 3) {
      if (!(finiteSingle(v) && v > 0 && v <= maxCellEdge))
        return "The cell edge " + std::string(edgeNames[k]) + " (" + text +
               ") cannot be used: an edge must be above 0 and at most 10000 \xC3\x85.";
    } else {
      if (!(finiteSingle(v) && v > 0 && v < 180))
        return "The cell angle " + std::string(angleNames[k - 3]) + " (" + text +
               ") cannot be used: an angle must lie between 0 and 180 degrees.";
      // The angle is kept as single precision holds it, so the volume test sees the value the
      // model will have.
      angle[k - 3] = static_cast<double>(static_cast<float>(v));
    }
  }
  const double ca = std::cos(angle[0] * radiansPerDegree),
               cb = std::cos(angle[1] * radiansPerDegree),
               cg = std::cos(angle[2] * radiansPerDegree);
  // This is the squared volume of a cell with unit edges. All angles at 90 give 1. All angles at
  // 120 give 1 - 0.75 - 0.25 = 0, which is refused.
  const double volume = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  // The negated comparison also refuses a NaN volume.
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
  // Each loop stops at the first impossible value, and the coordinates are checked before the
  // thermal values; the seventh thermal value is the thermal type.
  for (int j = 1; j <= 3 && what.empty(); ++j)
    if (impossibleSingle(pp(j, n))) what = coordinateNames[j];
  for (int j = 1; j <= 7 && what.empty(); ++j)
    if (impossibleSingle(tp(j, n)))
      what = j == 7 ? std::string("thermal type") : "thermal value " + std::to_string(j);
  if (what.empty()) return {};
  std::string message =
      "The " + what + " of atom " + chem(n) + " is not a number the program can hold.";
  // The source line is quoted after a line break.
  if (!line.empty()) message += CR + line;
  return message;
}

// Each field takes the declared type of the model variable it copies, so a change to the model's
// types carries over here.
struct StructureCopy::State {
  Int natom = 0, nsym = 0, latom = 0, nc = 0;
  decltype(Module1::chem) chem;
  decltype(Module1::pp) pp;
  decltype(Module1::tp) tp;
  decltype(Module1::kind) kind;
  decltype(Module1::other) other;
  decltype(Module1::ev) ev;
  decltype(Module1::pa) pa;
  std::string aniso, thermal, header, sgroup, filename;
  decltype(Module1::fs) fs;
  decltype(Module1::ts) ts;
  decltype(Module1::a) a;
  decltype(Module1::aa) aa, bb, refv, wrkv, aarev, aawrk;
  decltype(Module1::orgn) orgn;
  bool originPending = false;
  decltype(Module1::atomsid) atomsid;
  decltype(Module1::atoms) atoms;
  decltype(Module1::c) c;
  float scal2 = 0, scal0 = 0, scal4 = 0, pf = 0, scal3 = 0, stereorotation = 0, ar5 = 0;
  decltype(Module1::ar) ar;
};

namespace {

// Hands every part of a copy with the model's own variable to `f`, once each.
template <typename S, typename F>
void eachPart(S& s, F&& f) {
  // A variable left out of this list is neither saved nor restored.
  f(s.natom, natom), f(s.nsym, nsym), f(s.latom, latom), f(s.nc, nc);
  f(s.chem, chem), f(s.pp, pp), f(s.tp, tp), f(s.kind, kind), f(s.other, other);
  f(s.ev, ev), f(s.pa, pa);
  f(s.aniso, aniso), f(s.thermal, thermal), f(s.header, header), f(s.sgroup, sgroup);
  f(s.filename, filename);
  f(s.fs, fs), f(s.ts, ts), f(s.a, a), f(s.aa, aa), f(s.bb, bb);
  f(s.refv, refv), f(s.wrkv, wrkv), f(s.aarev, aarev), f(s.aawrk, aawrk);
  f(s.orgn, orgn), f(s.originPending, originPending);
  f(s.atomsid, atomsid), f(s.atoms, atoms), f(s.c, c);
  f(s.scal2, scal2), f(s.scal0, scal0), f(s.scal4, scal4), f(s.pf, pf), f(s.scal3, scal3);
  f(s.stereorotation, stereorotation), f(s.ar, ar), f(s.ar5, ar5);
}

}  // namespace

StructureCopy::StructureCopy() {
  auto copy = std::make_shared<State>();
  eachPart(*copy, [](auto& kept, const auto& live) { kept = live; });
  // The snapshot is const and shared, so restore leaves it as it is and can be called more than
  // once.
  state_ = std::move(copy);
}

void StructureCopy::restore() const {
  eachPart(*state_, [](const auto& kept, auto& live) { live = kept; });
}

}  // namespace Module1

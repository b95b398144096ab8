#include "model/orientation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "model/cell.h"
#include "model/designator.h"
#include "model/text.h"
#include "model/thermal.h"
#include "model/ui.h"

namespace Module1 {

namespace {

using kelvaro::Vec3;

constexpr double degreeFactor = 0.017453293;  // the typed angle's factor, not pi / 180
constexpr double pi = 3.141592653589793;

// Two positions closer than this (Å) are one position.
constexpr double minLength = 1e-4;
// Below this sine two directions count as one line. A cross product of single-precision vectors
// that nearly line up is mostly rounding: at this sine its direction is still good to 1e-4 rad.
constexpr double minSine = 1e-3;

const char* const noPlane = "Unable to determine a best plane";
const char* const sameEnds = "Origin and terminus must be different to define a vector.";
const char* const sameVectors = "The two vectors must be different to define a plane.";

void say(const std::string& text) { kelvaro::ui().message(text); }

std::string noSuchCode(const std::string& field) {
  return "The code for " + field + " names no atom or symmetry element of the structure.";
}

// The scalar product under the metric, in double.
double dot(const Vec3& u, const Vec3& v) {
  double s = 0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) s += double(u(i)) * double(aa(i, j)) * double(v(j));
  return s;
}

bool tooShort(const Vec3& u) { return !(std::sqrt(dot(u, u)) > minLength); }

// Whether u and v have no length or (anti)parallel directions: their cross product has none.
bool onOneLine(const Vec3& u, const Vec3& v) {
  if (tooShort(u) || tooShort(v)) return true;
  const double uv = dot(u, v), uu = dot(u, u), vv = dot(v, v);
  const double sine2 = 1 - uv * uv / (uu * vv);
  return !(sine2 >= minSine * minSine);
}

// Holds back the messages of a routine the caller reports on itself, so the user reads one.
class HeldMessages : public kelvaro::Ui {
 public:
  HeldMessages() : outer_(&kelvaro::ui()) { kelvaro::setUi(this); }
  ~HeldMessages() override { kelvaro::setUi(outer_); }
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;
  void message(const std::string&) override {}

 private:
  kelvaro::Ui* outer_;
};

void setFrame(const Arr2<float, 3, 3>& frame) {
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k) refv(i, k) = frame(i, k);
}

// Two spreads equal: the unique axis (the eigenvector of `code`'s distinct eigenvalue) takes the
// screen normal (a disc, -4) or the vertical (a rod, -2); the in-screen direction comes from the
// frame in force.
void degenerateFrame(std::int64_t code) {
  Vec3 n, h;
  for (int i = 1; i <= 3; ++i) n(i) = pat(i, code + 5);
  unity(n, n, -1);
  int aux = 3;
  for (int k = 1; k <= 3; ++k) {
    Vec3 r;
    for (int i = 1; i <= 3; ++i) r(i) = refv(i, k);
    if (std::fabs(double(vmaav(r, n))) < 0.58) {
      aux = k;
      break;
    }
  }
  for (int i = 1; i <= 3; ++i) h(i) = refv(i, aux);
  axes(n, h, -1);
  da = matrix1;
  for (int j = 1; j <= 3; ++j) {
    const int column = int((code - j + 7) % 3) + 1;
    for (int i = 1; i <= 3; ++i) refv(i, column) = da(i, j);
  }
  // The permuted frame is left-handed: rebuilding it from vectors 1 and 3 keeps 1 and 2 and
  // turns 3 round.
  Vec3 r1, r3;
  for (int i = 1; i <= 3; ++i) {
    r1(i) = refv(i, 1);
    r3(i) = refv(i, 3);
  }
  axes(r1, r3, -1);
  setFrame(matrix1);
  wrkv = matrix1;
  matrix1 = aa;
  matrix2 = refv;
  mm();
  aarev = matrix3;
  aawrk = matrix3;
}

}  // namespace

float typedangle(double degrees) {
  const double radians = degrees * degreeFactor;
  if (!(std::fabs(radians) <= double(FLT_MAX))) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(radians);
}

bool centroid(Vec3& out) {
  if (latom < 1) return false;
  Vec3 sum;
  for (Int j = 1; j <= latom; ++j)
    for (int k = 1; k <= 3; ++k) sum(k) += atoms(k, j);
  for (int k = 1; k <= 3; ++k)
    out(k) = static_cast<float>(static_cast<double>(sum(k)) / static_cast<double>(latom));
  return true;
}

bool bestplane(std::int64_t originCode) {
  if (latom < 3) {
    say(" At least 3 atoms are needed to define a plane. Use CHOOSE first.");
    return false;
  }
  centroid(orgn);

  Arr2<float, 3, 3> s;
  for (Int l = 1; l <= latom; ++l)
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        s(i, j) = s(i, j) + (atoms(i, l) - orgn(i)) * (atoms(j, l) - orgn(j));
  // Scaled to a trace of 0.03, the eigen routine's equality test sees every structure alike.
  // Positions that all coincide (a selection read from a file can repeat one) have no spread.
  const float trace = (s(1, 1) + s(2, 2)) + s(3, 3);
  if (!(trace > 0) || !std::isfinite(trace)) {
    say(noPlane);
    return false;
  }
  const auto f = static_cast<float>(0.03 / static_cast<double>(trace));
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) s(i, j) = s(i, j) * f;

  matrix1 = s;
  matrix2 = aa;
  mm();
  da = matrix3;
  std::int64_t code;
  {
    const HeldMessages held;
    code = eigen(0);
  }
  const bool solved = code == 0 || code == -2 || code == -4 || code == -6;
  // On a line, the middle spread is nothing (or rounding below it).
  if (!solved || !(rms(2) > 0)) {
    say(noPlane);
    return false;
  }

  if (code == 0) {
    Vec3 largest, smallest;
    for (int i = 1; i <= 3; ++i) {
      largest(i) = pat(i, 3);
      smallest(i) = pat(i, 1);
    }
    axes(largest, smallest, -1);
    setFrame(matrix1);
  } else if (code == -2 || code == -4) {
    degenerateFrame(code);
  }
  // Three equal spreads (-6) have no preferred direction: the frame stays.

  if (originCode >= 1) atomcoord(originCode, orgn);
  return true;
}

bool vectorframe(bool parallel, const std::array<std::int64_t, 4>& codes) {
  if (codes[0] == codes[1] || codes[2] == codes[3]) {
    say(sameEnds);
    return false;
  }
  if (codes[0] == codes[2] && codes[1] == codes[3]) {
    say(sameVectors);
    return false;
  }
  static const char* const fields[4] = {"Vector U origin", "Vector U terminus", "Vector V origin",
                                        "Vector V terminus"};
  for (int k = 0; k < 4; ++k)
    if (!validCode(codes[k])) {
      say(noSuchCode(fields[k]));
      return false;
    }
  Vec3 from, to, u, w;
  atomcoord(codes[0], from);
  atomcoord(codes[1], to);
  difv(to, from, u);
  // W runs from V's terminus to its origin: V reversed.
  atomcoord(codes[2], from);
  atomcoord(codes[3], to);
  difv(from, to, w);
  if (tooShort(u) || tooShort(w)) {
    say(sameEnds);
    return false;
  }
  if (onOneLine(u, w)) {
    // V = U under other codes is the same vector twice; otherwise they only share a line.
    Vec3 difference;
    for (int i = 1; i <= 3; ++i) difference(i) = u(i) + w(i);
    say(tooShort(difference) ? sameVectors
                             : "The two vectors must not be parallel to define a plane.");
    return false;
  }
  axes(u, w, parallel ? -2 : -1);
  setFrame(matrix1);
  return true;
}

std::optional<double> anglebetween(AngleKind what, const std::array<std::int64_t, 7>& codes) {
  // The fields each kind reads, in the order its positions are taken, and their names.
  struct Use {
    int field;
    const char* name;
  };
  static const Use dihedral[6] = {{0, "atom 1 of plane 1"}, {1, "atom 2 of plane 1"},
                                  {2, "atom 3 of plane 1"}, {4, "atom 1 of plane 2"},
                                  {5, "atom 2 of plane 2"}, {6, "atom 3 of plane 2"}};
  static const Use torsion[4] = {{3, "atom 1 of the chain"},
                                 {4, "atom 2 of the chain"},
                                 {5, "atom 3 of the chain"},
                                 {6, "atom 4 of the chain"}};
  static const Use vectors[4] = {{0, "the origin of vector 1"},
                                 {1, "the terminus of vector 1"},
                                 {4, "the origin of vector 2"},
                                 {5, "the terminus of vector 2"}};
  const Use* uses = what == AngleKind::Dihedral  ? dihedral
                    : what == AngleKind::Torsion ? torsion
                                                 : vectors;
  const int count = what == AngleKind::Dihedral ? 6 : 4;

  Vec3 p[6];
  for (int k = 0; k < count; ++k) {
    const std::int64_t code = codes[static_cast<std::size_t>(uses[k].field)];
    if (!validCode(code)) {
      say(noSuchCode(uses[k].name));
      return std::nullopt;
    }
    atomcoord(code, p[k]);
  }

  Vec3 n1, n2;
  if (what == AngleKind::Dihedral) {
    for (int plane = 0; plane < 2; ++plane) {
      const Vec3* at = p + 3 * plane;
      Vec3 b1, b2;
      difv(at[1], at[0], b1);
      difv(at[2], at[0], b2);
      if (onOneLine(b1, b2)) {
        say("The three atoms of plane " + std::to_string(plane + 1) +
            " lie on one line, so they define no plane.");
        return std::nullopt;
      }
      norm(b1, b2, plane == 0 ? n1 : n2, -1);
    }
  } else if (what == AngleKind::Torsion) {
    Vec3 b1, b2, b3;
    difv(p[1], p[0], b1);
    difv(p[2], p[1], b2);
    difv(p[3], p[2], b3);
    for (int first = 1; first <= 2; ++first) {
      if (onOneLine(first == 1 ? b1 : b2, first == 1 ? b2 : b3)) {
        say("Atoms " + std::to_string(first) + ", " + std::to_string(first + 1) + " and " +
            std::to_string(first + 2) +
            " of the chain lie on one line, so the torsion angle is "
            "not defined.");
        return std::nullopt;
      }
    }
    norm(b1, b2, n1, -1);
    norm(b2, b3, n2, -1);
  } else {
    difv(p[1], p[0], n1);
    difv(p[3], p[2], n2);
    if (tooShort(n1) || tooShort(n2)) {
      say(sameEnds);
      return std::nullopt;
    }
  }

  // Rounding can leave the cosine of (anti)parallel directions just outside [-1, 1].
  const double cosine = std::clamp(static_cast<double>(cosvv(n1, n2)), -1.0, 1.0);
  return std::acos(cosine) * 180 / pi;
}

std::string angletext(double degrees) { return kelvaro::format(degrees, "###.0"); }

}  // namespace Module1

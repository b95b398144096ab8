#include "model/listing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "model/cell.h"
#include "model/designator.h"
#include "model/text.h"
#include "model/textutil.h"

namespace Module1 {

namespace {

using kelvaro::format;

std::string codeField(std::int64_t code) { return aright(format(double(code), "########"), 8); }
std::string nameField(std::int64_t code) { return aright(chem(atomlist(code)), 6); }
std::string fraction(float v) { return format(v, "\\ 0.0000;-0.0000;\\ 0.0000"); }

/// The scalar product of two fractional vectors under the cell metric, in double.
double metricDot(const kelvaro::Vec3& u, const kelvaro::Vec3& v) {
  double s = 0;
  for (std::int64_t i = 1; i <= 3; ++i)
    for (std::int64_t j = 1; j <= 3; ++j) s += double(u(i)) * double(aa(i, j)) * double(v(j));
  return s;
}

std::string position(const kelvaro::Vec3& p) {
  return fraction(p(1)) + ", " + fraction(p(2)) + ", " + fraction(p(3));
}

}  // namespace

void addNeighbour(std::vector<Neighbour>& list, float r, std::int64_t code,
                  const kelvaro::Vec3& pos) {
  for (const Neighbour& e : list) {
    if (!(std::fabs(r - e.r) < 0.0001)) continue;
    bool same = true;
    for (std::int64_t j = 1; j <= 3 && same; ++j) same = std::fabs(pos(j) - e.pos(j)) < 0.0001;
    if (same) return;
  }
  list.push_back({r, code, pos});
}

void sortNeighbours(std::vector<Neighbour>& list) {
  for (std::size_t m = 0; m < list.size(); ++m)
    for (std::size_t k = m + 1; k < list.size(); ++k)
      if (list[k].r < list[m].r) std::swap(list[k], list[m]);
}

void distanceTable(std::int64_t code, const kelvaro::Vec3& P, const std::vector<Neighbour>& list,
                   kelvaro::ReportList& out) {
  out.AddRow("                CODE       x        y        z");
  out.AddRow("Distance from (" + codeField(code) + ") " + position(P) + " to " +
             format(double(ar(3)), "##") + " thru " + format(double(ar(4)), " ##"));
  const std::string origin = nameField(code);
  for (const Neighbour& e : list)
    out.AddRow(origin + " " + nameField(e.code) + " (" + codeField(e.code) + ") " +
               position(e.pos) + " is " + format(e.r, " ##.0000") + " " + angstrom);
  out.AddRow("");
}

void angleTable(std::int64_t code, const kelvaro::Vec3& P, const std::vector<Neighbour>& list,
                kelvaro::ReportList& out) {
  if (list.size() < 2) return;
  out.AddRow("Angle around  " + nameField(code) + " (" + codeField(code) + ")");
  out.AddRow("    A      B      C    CODE A    CODE B    CODE C");
  const std::string origin = nameField(code);
  for (std::size_t k = 0; k + 1 < list.size(); ++k) {
    for (std::size_t l = k + 1; l < list.size(); ++l) {
      kelvaro::Vec3 u, v;
      difv(list[k].pos, P, u);
      difv(list[l].pos, P, v);
      // The cosine from the two bond vectors in double: in single precision the rounding of the
      // distances alone moves an angle of 180 degrees, such as one across a centre of symmetry,
      // by a few hundredths. Neighbours almost in line with the origin atom can still carry it a
      // rounding error past 1; the angle is then 0 or 180 degrees, not undefined.
      const double cosine =
          std::clamp(metricDot(u, v) / std::sqrt(metricDot(u, u) * metricDot(v, v)), -1.0, 1.0);
      const auto angle = static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
      out.AddRow(nameField(list[k].code) + " " + origin + " " + nameField(list[l].code) + " (" +
                 codeField(list[k].code) + ") (" + codeField(code) + ") (" +
                 codeField(list[l].code) + ") is " + aright(format(angle, "###.00"), 6) + degree);
    }
  }
  out.AddRow("");
}

}  // namespace Module1

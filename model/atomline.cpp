#include "model/atomline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <vector>

#include "model/designator.h"
#include "model/module1.h"
#include "model/text.h"
#include "model/textutil.h"

namespace Module1 {

namespace {

constexpr std::string_view separators = ",\t ";
constexpr const char* coordinateMask = "\\ 0.00000;-0.00000;\\ 0.00000";
constexpr const char* isotropicMask = "\\ 0.0000;-0.0000;\\ 0.0000";

// The leading number of a field as a Single; a value beyond the Single range saturates, so the
// check that follows can name it.
float number(std::string_view field) {
  return kelvaro::valSingle(field, kelvaro::PastSingle::saturate);
}

std::string_view between(std::string_view s, std::int64_t from, std::int64_t to) {
  const auto size = static_cast<std::int64_t>(s.size());
  if (from < 0) from = 0;
  if (to < 0 || to > size) to = size;
  if (from >= to) return {};
  return s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

std::string_view rest(std::string_view s, std::int64_t from) { return between(s, from, -1); }

bool hasDigit(std::string_view s) {
  for (char ch : s)
    if (ch >= '0' && ch <= '9') return true;
  return false;
}

std::string commas(std::string text) {
  for (char& ch : text)
    if (ch == ',') ch = '.';
  return text;
}

// Fields of a blank-separated row; a run of blanks or tabs separates like one blank, so rows of
// aligned columns read like rows with single blanks.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t from = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > from) out.push_back(s.substr(from, i - from));
  }
  return out;
}

// The comma form: name, x, y, z [, comment] or [, unread field, comment].
void readCommaForm(std::string_view line, std::int64_t n, std::int64_t first, std::int64_t second,
                   std::string_view& x, std::string_view& y, std::string_view& z) {
  x = between(line, first + 1, second);
  if (second < 0) return;  // one separator only: y and z read 0
  const std::int64_t third = cpos(line, ",", second + 1);
  if (third < 0) {
    // No comma after x: y and z are the next fields separated by blanks or tabs, if any.
    const std::vector<std::string_view> f = words(rest(line, second + 1));
    if (!f.empty()) y = f[0];
    if (f.size() > 1) z = f[1];
    return;
  }
  y = between(line, second + 1, third);
  const std::int64_t fourth = cpos(line, ",", third + 1);
  if (fourth < 0 || fourth == third + 1) {
    z = rest(line, third + 1);
    return;
  }
  z = between(line, third + 1, fourth);
  const std::int64_t fifth = cpos(line, ",", fourth + 1);
  if (fifth >= 0) {
    other(n) = std::string(rest(line, fifth + 1));
  } else {
    // A lone last field is a comment only when it reads as words ('calc', 'riding'), not as a
    // number left over from another program's columns.
    const std::string_view last = rest(line, fourth + 1);
    if (cpos(last, "ac", 0) >= 0) other(n) = std::string(last);
  }
}

// A row of a CIF atom-site loop from x on: x, y, z, U(iso), ADP type, occupancy, ...
void readCifRow(const std::vector<std::string_view>& f, std::int64_t n, std::string_view& x,
                std::string_view& y, std::string_view& z) {
  auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string_view{}; };
  x = field(0);
  y = field(1);
  z = field(2);
  tp(1, n) = number(field(3));
  tp(tpType, n) = 6;
  std::string note;
  const std::string_view occupancy = field(5);
  // '.' and '?' leave the occupancy at its default of one.
  const bool full =
      occupancy.empty() || occupancy == "." || occupancy == "?" || kelvaro::val(occupancy) == 1;
  if (!full) note = std::string(occupancy) + " atom ";
  for (std::size_t i = 6; i < f.size(); ++i)
    if (kelvaro::lower(f[i]).find("calc") != std::string::npos) {
      note += "calc";
      break;
    }
  other(n) = note;
}

}  // namespace

std::string atomRow(std::int64_t n) {
  std::string row = aright(std::to_string(n), 3);
  row.append(") ").append(aright(chem(n), 6));
  for (int j = 1; j <= 3; ++j)
    row.append(" ").append(commas(kelvaro::format(pp(j, n), coordinateMask)));
  const double type = std::trunc(static_cast<double>(tp(tpType, n)));
  if (type == 6 || type == 7)
    row.append(" ").append(commas(kelvaro::format(tp(1, n), isotropicMask)));
  else
    row.append("   aniso");
  row.append(" ").append(other(n));
  return row;
}

std::string positional(const std::string& line, bool* refused) {
  const std::int64_t first = cpos(line, separators, 0);
  if (first < 0) return " ";
  if (natom >= maxAtoms) {
    if (refused) *refused = true;
    return " ";
  }
  ++natom;
  const std::int64_t n = natom;
  other(n).clear();

  std::string_view x, y, z;
  if (line[static_cast<std::size_t>(first)] == ',') {
    const std::int64_t second = cpos(line, separators, first + 1);
    // The second field of a comma line is x; in a CIF row it is the type symbol, with no digit.
    if (hasDigit(between(line, first + 1, second))) {
      readCommaForm(line, n, first, second, x, y, z);
    } else {
      std::vector<std::string_view> f;
      if (second >= 0) f = words(rest(line, second + 1));
      readCifRow(f, n, x, y, z);
    }
    chem(n) = std::string(trimText(between(line, 0, first)));
  } else {
    // No comma: fields separated by blanks or tabs, in runs as aligned columns have them.
    std::vector<std::string_view> f = words(line);
    f.resize(std::max<std::size_t>(f.size(), 4));
    chem(n) = std::string(trimText(f[0]));
    if (hasDigit(f[1])) {
      x = f[1];
      y = f[2];
      z = f[3];
    } else {
      readCifRow(std::vector<std::string_view>(f.begin() + 2, f.end()), n, x, y, z);
    }
  }
  pp(1, n) = number(x);
  pp(2, n) = number(y);
  pp(3, n) = number(z);
  if (kind(n) == 0) kind(n) = 12;

  std::string row = atomRow(n);
  ar(1) = designatorCode(1);
  ar(2) = designatorCode(n);
  ar(3) = 1;
  ar(4) = n;
  ar5 = 2.0f;
  return row;
}

}  // namespace Module1

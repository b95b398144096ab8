#include "model/atomline.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "model/designator.h"
#include "model/interpret.h"
#include "model/module1.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/thermal.h"

namespace Module1 {

namespace {

constexpr std::string_view separators = ",\t ";
constexpr const char* coordinateMask = "\\ 0.00000;-0.00000;\\ 0.00000";
constexpr const char* isotropicMask = "\\ 0.0000;-0.0000;\\ 0.0000";

// A field's number as a Single: a simple fraction p/q is its value, as in symmetry lines and
// CIF files; anything else its leading number. A value beyond the Single range saturates, so the
// check that follows can name it.
float number(std::string_view field) {
  if (const std::optional<double> value = kelvaro::fractionValue(field)) return single(*value);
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

// How a line divides into an atom's fields, before anything is read from them.
struct Split {
  bool atom = false;    // the line holds a separator
  bool cifRow = false;  // a row of a CIF atom-site loop: label, type symbol, x, y, z, U, ...
  std::string_view name;
  std::array<std::string_view, 3> coordinate;  // x, y, z as written; empty when not given
  std::vector<std::string_view> cif;           // a CIF row's fields from x on
  std::string_view extra;              // a field after name x y z in a row separated by blanks
  std::optional<std::string> comment;  // the comma form's comment, when it keeps one
};

// The comma form: name, x, y, z [, comment] or [, unread field, comment].
void splitCommaForm(std::string_view line, std::int64_t first, Split& out) {
  auto& [x, y, z] = out.coordinate;
  const std::int64_t second = cpos(line, separators, first + 1);
  x = between(line, first + 1, second);
  if (second < 0) return;  // one separator only: no y or z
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
    out.comment = std::string(rest(line, fifth + 1));
  } else {
    // A lone last field is a comment only when it reads as words ('calc', 'riding'), not as a
    // number left over from another program's columns.
    const std::string_view last = rest(line, fourth + 1);
    if (cpos(last, "ac", 0) >= 0) out.comment = std::string(last);
  }
}

// Whether a field of a blank-separated row is written as a number would be (a digit, a sign or
// a point first), so that it is x and not a type symbol such as C, Fe3+ or ?.
bool writtenAsNumber(std::string_view field) {
  const char ch = field.empty() ? ' ' : field.front();
  return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.';
}

Split split(const std::string& line) {
  Split out;
  const std::int64_t first = cpos(line, separators, 0);
  if (first < 0) return out;
  out.atom = true;
  if (line[static_cast<std::size_t>(first)] == ',') {
    out.name = trimText(between(line, 0, first));
    splitCommaForm(line, first, out);
    return out;
  }
  // No comma: fields separated by blanks or tabs, in runs as aligned columns have them.
  const std::vector<std::string_view> f = words(line);
  out.name = f.empty() ? std::string_view{} : trimText(f[0]);
  if (f.size() >= 2 && !writtenAsNumber(f[1])) {
    out.cifRow = true;
    out.cif.assign(f.begin() + 2, f.end());
    for (std::size_t k = 0; k < 3 && k < out.cif.size(); ++k) out.coordinate[k] = out.cif[k];
    return out;
  }
  for (std::size_t k = 0; k < 3 && k + 1 < f.size(); ++k) out.coordinate[k] = f[k + 1];
  if (f.size() > 4) out.extra = f[1];
  return out;
}

// '?' and '.' stand for a value a CIF row does not give.
bool unknownValue(std::string_view field) { return field == "?" || field == "."; }

// What an atom-site row's ADP type says its isotropic value is: a U (Uiso, Uani, Uovl, Umpe), a
// B (Biso, Bani, Bovl), or nothing, when the row has no such column.
enum class IsotropicKind { unsaid, u, b };

IsotropicKind isotropicKind(std::string_view adpType) {
  if (adpType.size() != 4) return IsotropicKind::unsaid;
  const std::string rest = kelvaro::lower(adpType.substr(1));
  if (rest != "iso" && rest != "ani" && rest != "ovl" && rest != "mpe")
    return IsotropicKind::unsaid;
  switch (adpType.front()) {
    case 'U':
    case 'u':
      return IsotropicKind::u;
    case 'B':
    case 'b':
      return IsotropicKind::b;
    default:
      return IsotropicKind::unsaid;
  }
}

// A row of a CIF atom-site loop from x on: U(iso), ADP type, occupancy, ... (x, y, z are read
// with the other form's).
void readCifRow(const std::vector<std::string_view>& f, std::int64_t n, bool uTypedAsB) {
  auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string_view{}; };
  // The value is what the ADP type says it is, a U or a B, as the CIF import reads it; a row
  // without the column gives the value as the atom holds it (above 0.2 a B).
  IsotropicKind kind = isotropicKind(field(4));
  if (kind == IsotropicKind::u && uTypedAsB) kind = IsotropicKind::b;
  tp(1, n) = number(field(3));
  if (kind != IsotropicKind::unsaid && !unknownValue(field(3)))
    tp(1, n) = isotropicHeld(kelvaro::val(field(3)), kind == IsotropicKind::b);
  tp(tpType, n) = 6;
  std::string note;
  const std::string_view occupancy = field(5);
  // '.' and '?' leave the occupancy at its default of one.
  const bool full = occupancy.empty() || unknownValue(occupancy) || kelvaro::val(occupancy) == 1;
  if (!full) note = std::string(occupancy) + " atom ";
  for (std::size_t i = 6; i < f.size(); ++i)
    if (kelvaro::lower(f[i]).find("calc") != std::string::npos) {
      note += "calc";
      break;
    }
  other(n) = note;
}

// A number written with a decimal comma, as "0,3" or "-0,025(4)".
bool decimalComma(std::string_view word) {
  const std::size_t comma = word.find(',');
  if (comma == std::string_view::npos || comma + 1 >= word.size()) return false;
  std::string text(word);
  text[comma] = '.';
  return kelvaro::isNumber(text) && std::isdigit(static_cast<unsigned char>(word[comma + 1]));
}

// The value of a row separated by blanks that holds its first comma, where that value is a number
// written with a decimal comma ("O1 O 0,3 0,35 0,45"); empty otherwise, and for the comma form,
// where the first comma follows the name ("C1,0,0,0").
std::string_view decimalCommaValue(std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return {};
  const std::size_t from = line.find_last_of(" \t", comma) + 1;  // 0 when none comes before
  if (line.find_first_not_of(" \t") >= from) return {};          // the line's first value
  const std::size_t to = std::min(line.find_first_of(" \t", comma), line.size());
  const std::string_view value = line.substr(from, to - from);
  return decimalComma(value) ? value : std::string_view{};
}

}  // namespace

std::string adpTypeSaying(std::string_view adpType, bool isB) {
  std::string out(adpType);
  if (isotropicKind(adpType) != IsotropicKind::unsaid) out[0] = isB ? 'B' : 'U';
  return out;
}

const char* const atomLineForms =
    "An atom line gives name, x, y, z with commas, as C1, 0.1, 0.2, 0.3, or is a CIF row, as "
    "C1 C 0.1 0.2 0.3 0.02.";

std::string atomLineProblem(const std::string& line) {
  // A decimal comma would split the row at its commas into values never typed.
  if (const std::string_view value = decimalCommaValue(line); !value.empty()) {
    std::string pointed(value);
    pointed[pointed.find(',')] = '.';
    return "it holds a decimal comma in " + std::string(value) +
           ", where numbers take a point, as " + pointed;
  }
  const Split f = split(line);
  if (!f.atom) return {};
  if (!f.extra.empty())
    return "it has more than a name, x, y and z separated by blanks, so it reads as a CIF row, "
           "yet its type symbol, " +
           std::string(f.extra) + ", is a number";
  static const char* const axes[3] = {"x", "y", "z"};
  for (std::size_t k = 0; k < 3; ++k) {
    const std::string_view value = trimText(f.coordinate[k]);
    if (value.empty()) return "it gives no " + std::string(axes[k]) + " coordinate";
    // A site of unknown place would be drawn at 0, as the CIF import leaves such sites out.
    if (f.cifRow && unknownValue(value))
      return "its " + std::string(axes[k]) + " coordinate, " + std::string(value) +
             ", is unknown, so the atom has no place";
    if (!kelvaro::isNumber(value) && !kelvaro::fractionValue(value))
      return "its " + std::string(axes[k]) + " coordinate, " + std::string(value) +
             ", is not a number";
  }
  if (f.cifRow && f.cif.size() > 3 && !kelvaro::isNumber(f.cif[3]) && !unknownValue(f.cif[3]))
    return "its isotropic U, " + std::string(f.cif[3]) + ", is not a number";
  return {};
}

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

std::optional<double> uTypedValue(const std::string& line) {
  const Split f = split(line);
  if (!f.cifRow || f.cif.size() < 5 || isotropicKind(f.cif[4]) != IsotropicKind::u)
    return std::nullopt;
  if (!kelvaro::isNumber(f.cif[3])) return std::nullopt;
  return kelvaro::val(f.cif[3]);
}

std::string positional(const std::string& line, bool* refused, bool uTypedAsB) {
  const Split f = split(line);
  if (!f.atom) return " ";
  if (natom >= maxAtoms) {
    if (refused) *refused = true;
    return " ";
  }
  ++natom;
  const std::int64_t n = natom;
  other(n).clear();
  chem(n) = std::string(f.name);
  if (f.comment) other(n) = *f.comment;
  if (f.cifRow) readCifRow(f.cif, n, uTypedAsB);
  for (int j = 1; j <= 3; ++j) pp(j, n) = number(f.coordinate[std::size_t(j - 1)]);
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

#include "model/thermalrows.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <map>
#include <string_view>

#include "model/interpret.h"
#include "model/module1.h"
#include "model/plausible.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/thermal.h"
#include "model/ui.h"

namespace Module1 {

namespace {

constexpr const char* coefficientMask = "\\ 0.00000;-0.00000;\\ 0.00000";

std::size_t characters(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

std::vector<std::string> rowFields(const std::string& row) {
  std::vector<std::string> out;
  if (row.find(',') != std::string::npos) {
    std::size_t from = 0;
    for (std::size_t p = row.find(',');; p = row.find(',', from)) {
      const std::size_t to = p == std::string::npos ? row.size() : p;
      out.emplace_back(trimText(std::string_view(row).substr(from, to - from)));
      if (p == std::string::npos) break;
      from = p + 1;
    }
    return out;
  }
  std::size_t i = 0;
  while (i < row.size()) {
    while (i < row.size() && (row[i] == ' ' || row[i] == '\t')) ++i;
    const std::size_t from = i;
    while (i < row.size() && row[i] != ' ' && row[i] != '\t') ++i;
    if (i > from) out.push_back(row.substr(from, i - from));
  }
  return out;
}

std::string sameLineEnds(const std::string& text) {
  std::string out;
  for (const std::string& line : textLines(text)) out += line + "\r";
  return out;
}

}  // namespace

std::string thermalRow(std::int64_t n) {
  std::string row = characters(chem(n)) <= 6 ? aright(chem(n), 6) : chem(n);
  for (int j = 1; j <= 6; ++j) row += ", " + points(kelvaro::format(tp(j, n), coefficientMask));
  return row + ", " + kelvaro::format(tp(tpType, n), "0") + CR;
}

std::string thermalText() {
  std::string text;
  for (std::int64_t n = 1; n <= natom; ++n) text += thermalRow(n);
  return text;
}

std::string rmsRow(std::int64_t n) {
  std::string row = aright(chem(n), 6);
  for (int k = 1; k <= 3; ++k) row += " " + points(kelvaro::format(ev(k, n), coefficientMask));
  return row;
}

std::vector<std::string> rmsRows() {
  std::vector<std::string> rows;
  for (std::int64_t n = 1; n <= natom; ++n) rows.push_back(rmsRow(n));
  return rows;
}

bool isFirstOrder(const std::string& order) {
  return !kelvaro::sameText(order, secondThermalOrder);
}

namespace {

/// One row as read: the name and the seven values, or no name for a row that names nothing;
/// where it cannot be read, why.
struct Row {
  std::string name;
  float value[8] = {};
  std::string problem;
};

/// The names of the six coefficients in the order of the rows.
std::array<const char*, 7> coefficientNames(bool firstOrder) {
  if (firstOrder) return {"", "11", "22", "33", "12", "13", "23"};
  return {"", "11", "22", "33", "23", "13", "12"};
}

/// Why a row's fields cannot be read: a coefficient missing or not a number, a type that is not
/// a number; empty when they can.
std::string fieldsProblem(const std::vector<std::string>& f, bool firstOrder,
                          const std::string& defaultType) {
  const std::array<const char*, 7> names = coefficientNames(firstOrder);
  if (f.size() < 7)
    return "it gives " + std::to_string(f.empty() ? 0 : f.size() - 1) +
           " of the six coefficients a row needs, after the atom's name";
  // A decimal comma splits a value in two, shifting every later one.
  if (f.size() > 8)
    return "it gives " + std::to_string(f.size() - 1) +
           " values after the atom's name, more than six coefficients and a type";
  for (std::size_t j = 1; j <= 6; ++j)
    if (!kelvaro::isNumber(f[j]))
      return "its coefficient " + std::string(names[j]) + ", " +
             (f[j].empty() ? std::string("empty") : f[j]) + ", is not a number";
  // A type outside 0 to 9, or a fraction of one, would follow no convention.
  const auto typeProblem = [](std::string_view type) {
    return kelvaro::isNumber(type) ? "is not a whole number from 0 to 9" : "is not a number";
  };
  const bool ownType = f.size() >= 8 && !trimText(f[7]).empty();
  if (ownType && !isThermalType(f[7])) return "its type, " + f[7] + ", " + typeProblem(f[7]);
  if (!ownType && !isThermalType(defaultType))
    return "it gives no type, and the default type, \"" + std::string(trimText(defaultType)) +
           "\", " + typeProblem(defaultType);
  return {};
}

/// The rows of a text, a line that is empty or holds only blanks and tabs passed over.
std::vector<Row> readRows(const std::string& text, const std::string& defaultType,
                          bool firstOrder) {
  const float type = single(std::trunc(kelvaro::val(defaultType)));
  std::vector<Row> rows;
  for (const auto& [number, line] : filledLines(text)) {
    const std::vector<std::string> f = rowFields(line);
    Row row;
    if (!f.empty()) row.name = f[0];
    if (const std::string why = fieldsProblem(f, firstOrder, defaultType);
        !why.empty() && !row.name.empty())
      row.problem = "The thermal row " + std::to_string(number) + ", \"" + line +
                    "\", cannot be read: " + why + ".";
    for (int j = 1; j <= 6; ++j)
      row.value[j] = std::size_t(j) < f.size() ? typedValue(f[std::size_t(j)]) : 0.0f;
    row.value[7] = f.size() >= 8 && !trimText(f[7]).empty() ? typedValue(f[7]) : type;
    rows.push_back(std::move(row));
  }
  return rows;
}

/// The atoms that rows go to by name: the rows of a name go to the atoms of that name in their
/// order, as Interpret carries values by name; a row beyond them goes to the last of them.
class AtomsByName {
 public:
  /// The atom row `name` goes to, or 0 when no atom has that name (letter case ignored).
  std::int64_t next(const std::string& name) {
    std::int64_t& rowsBefore = rows_[kelvaro::lower(name)];
    std::int64_t found = 0, last = 0;
    for (std::int64_t k = 1; k <= natom; ++k) {
      if (!kelvaro::sameText(chem(k), name)) continue;
      last = k;
      if (found++ == rowsBefore) break;
    }
    ++rowsBefore;
    return last;
  }

 private:
  std::map<std::string, std::int64_t> rows_;
};

void store(const Row& row, std::int64_t n) {
  for (int j = 1; j <= 7; ++j) tp(j, n) = row.value[j];
}

/// The first row of `rows` (up to `count`) that cannot be read, or with a value beyond single
/// precision, named.
std::string valueProblem(const std::vector<Row>& rows, std::size_t count) {
  for (std::size_t i = 0; i < rows.size() && i < count; ++i) {
    if (!rows[i].problem.empty()) return rows[i].problem;
    for (int j = 1; j <= 7; ++j)
      if (!finiteSingle(rows[i].value[j]) || std::fabs(rows[i].value[j]) >= FLT_MAX)
        return "The thermal row of atom " + rows[i].name + " holds a value (number " +
               std::to_string(j) + ") that is not a number the program can hold.";
  }
  return {};
}

}  // namespace

std::string thermalRowsProblem(const std::string& text, bool firstOrder) {
  return valueProblem(readRows(text, defaultThermalType, firstOrder), std::size_t(-1));
}

bool readThermalRows(const std::string& text, const std::string& defaultType, bool firstOrder,
                     const std::string& unchanged) {
  aniso = firstOrder ? firstThermalOrder : secondThermalOrder;
  if (!unchanged.empty() && sameLineEnds(text) == sameLineEnds(unchanged)) {
    therm();
    return true;
  }
  const std::vector<Row> rows = readRows(text, defaultType, firstOrder);
  const std::size_t count = std::size_t(std::max<std::int64_t>(natom, 0));
  // An impossible value changes nothing: the user corrects it and interprets again.
  if (const std::string problem = valueProblem(rows, count); !problem.empty()) {
    kelvaro::ui().message(problem);
    return false;
  }
  AtomsByName byName;
  for (std::size_t i = 0; i < rows.size() && i < count; ++i) {
    const Row& row = rows[i];
    if (row.name.empty()) continue;
    const std::int64_t n = byName.next(row.name);
    if (n == 0) {
      kelvaro::ui().message("Atom name " + row.name +
                            " does not match previous names. Please check values.");
      return false;
    }
    store(row, n);
  }
  therm();
  return true;
}

bool keepImportedRows(const std::string& text) {
  // Rows with an impossible number would be refused at every later reading of the atom lines.
  if (const std::string problem = thermalRowsProblem(text, isFirstOrder(aniso)); !problem.empty()) {
    kelvaro::ui().message(problem);
    return false;
  }
  thermal = text;
  return true;
}

void applyImportedRows(const std::string& text, bool firstOrder) {
  aniso = firstOrder ? firstThermalOrder : secondThermalOrder;
  // Each row goes to the atom of its name, wherever the atom now stands; a row whose atom was
  // deleted or renamed gives nothing to any other atom.
  AtomsByName byName;
  for (const Row& row : readRows(text, defaultThermalType, firstOrder))
    if (const std::int64_t n = row.name.empty() ? 0 : byName.next(row.name); n != 0) store(row, n);
  therm();
}

}  // namespace Module1

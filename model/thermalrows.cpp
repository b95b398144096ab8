#include "model/thermalrows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "model/interpret.h"
#include "model/module1.h"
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
    for (std::size_t p = row.find(','); ; p = row.find(',', from)) {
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
  return row + ", " + kelvaro::format(tp(7, n), "0") + CR;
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

bool readThermalRows(const std::string& text, const std::string& defaultType, bool firstOrder,
                     const std::string& unchanged) {
  aniso = firstOrder ? firstThermalOrder : secondThermalOrder;
  if (!unchanged.empty() && sameLineEnds(text) == sameLineEnds(unchanged)) {
    therm();
    return true;
  }
  const float type = single(std::trunc(kelvaro::val(defaultType)));
  std::int64_t i = 0;
  for (const std::string& raw : textLines(text)) {
    const std::string row = removespace(raw);
    if (row.empty() || ++i > natom) break;
    const std::vector<std::string> f = rowFields(row);
    if (f.empty() || f[0].empty()) continue;
    std::int64_t n = 0;
    for (std::int64_t k = 1; k <= natom && n == 0; ++k)
      if (kelvaro::sameText(chem(k), f[0])) n = k;
    if (n == 0) {
      kelvaro::ui().message("Atom name " + f[0] +
                            " does not match previous names. Please check values.");
      return false;
    }
    for (int j = 1; j <= 6; ++j)
      tp(j, n) = std::size_t(j) < f.size() ? single(kelvaro::val(f[std::size_t(j)])) : 0.0f;
    tp(7, n) = f.size() >= 8 ? single(kelvaro::val(f[7])) : type;
  }
  therm();
  return true;
}

}  // namespace Module1

#include "files/cifimport.h"

#include <gemmi/cif.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "files/textlines.h"
#include "model/module1.h"
#include "model/shell.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/thermalrows.h"
#include "model/ui.h"

namespace Module1 {

namespace {

namespace cif = gemmi::cif;

constexpr double eightPiSquared = 78.95683520871486;  // B = 8 pi^2 U
constexpr std::uintmax_t maxFileSize = 512u << 20;
const char* const firstOrder = firstThermalOrder;
const char* const secondOrder = secondThermalOrder;

/// A value's text on one line: quotes and text-field markers removed, ? and . empty, line breaks
/// and tabs made blanks, blanks at the ends trimmed.
std::string oneLine(const std::string& raw) {
  std::string s = cif::as_string(raw);
  for (char& ch : s)
    if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
  return std::string(trimText(s));
}

/// A value as one field of a blank-separated row: blanks inside would split it, and a comma would
/// make the row read as the comma form.
std::string field(const std::string& raw, const char* missing) {
  std::string s = oneLine(raw);
  if (s.empty()) return missing;
  for (char& ch : s) {
    if (ch == ' ') ch = '_';
    if (ch == ',') ch = '.';
  }
  return s;
}

std::string leadingLetters(const std::string& s) {
  std::size_t n = 0;
  while (n < s.size() && ((s[n] >= 'A' && s[n] <= 'Z') || (s[n] >= 'a' && s[n] <= 'z'))) ++n;
  return s.substr(0, n);
}

/// The first value of a data name, as a single item or as the first row of a loop.
const std::string* firstValue(cif::Block& block, const char* tag) {
  cif::Column column = block.find_values(tag);
  if (column.item() == nullptr || column.length() < 1) return nullptr;
  return &column[0];
}

std::string valueText(cif::Block& block, const char* tag) {
  const std::string* v = firstValue(block, tag);
  return v != nullptr ? oneLine(*v) : std::string();
}

std::vector<std::string> operators(cif::Block& block) {
  std::vector<std::string> out;
  cif::Column column = block.find_values("_space_group_symop_operation_xyz");
  if (column.item() == nullptr) column = block.find_values("_symmetry_equiv_pos_as_xyz");
  if (column.item() == nullptr) return out;
  for (const std::string& raw : column)
    if (std::string op = oneLine(raw); !op.empty()) out.push_back(op);
  return out;
}

void readCell(cif::Block& block, CifStructure& s, bool& found) {
  static const char* const tags[6] = {"_cell_length_a",    "_cell_length_b",
                                      "_cell_length_c",    "_cell_angle_alpha",
                                      "_cell_angle_beta",  "_cell_angle_gamma"};
  for (int k = 0; k < 6; ++k) {
    const std::string value = valueText(block, tags[k]);
    if (value.empty()) continue;
    found = true;
    const double v = kelvaro::val(value);
    s.cell[std::size_t(k)] = kelvaro::plain(std::fabs(v) <= 3.4e38 ? float(v) : 0.0f);
  }
}

// Columns of the atom-site loop, by position in the list given to find().
enum AtomColumn { Label, Type, X, Y, Z, Uiso, Biso, Adp, OldAdp, Occupancy, Calc };

void readAtoms(cif::Block& block, CifStructure& s, bool& found, std::set<std::string>& labels) {
  cif::Table t = block.find("_atom_site_", {"label", "?type_symbol", "?fract_x", "?fract_y",
                                            "?fract_z", "?U_iso_or_equiv", "?B_iso_or_equiv",
                                            "?adp_type", "?thermal_displace_type", "?occupancy",
                                            "?calc_flag"});
  if (!t.ok() || !t.has_column(X)) return;
  found = true;
  for (cif::Table::Row row : t) {
    auto at = [&](int column, const char* missing) {
      return row.has2(std::size_t(column)) ? field(row[std::size_t(column)], missing)
                                           : std::string(missing);
    };
    const std::string label = at(Label, "?");
    std::string type = leadingLetters(at(Type, ""));
    if (type.empty()) type = leadingLetters(label);
    if (type.empty()) type = "X";
    std::string u = at(Uiso, "");
    if (u.empty() && row.has2(Biso))
      u = kelvaro::plain(float(kelvaro::val(oneLine(row[Biso])) / eightPiSquared));
    if (u.empty()) u = "?";
    std::string adp = at(Adp, "");
    if (adp.empty()) adp = at(OldAdp, ".");
    s.atoms.push_back(label + " " + type + " " + at(X, "?") + " " + at(Y, "?") + " " +
                      at(Z, "?") + " " + u + " " + adp + " " + at(Occupancy, ".") + " " +
                      at(Calc, "."));
    labels.insert(kelvaro::lower(label));
  }
}

// The cross terms 12, 13, 23 as the loop lists them: the second order when they come as 23, 13,
// 12 (or part of that), otherwise the first.
const char* orderOf(const cif::Table& t, int firstColumn) {
  std::vector<std::pair<int, int>> present;  // position in the loop, cross term 0 (12) .. 2 (23)
  for (int k = 0; k < 3; ++k) {
    const int pos = t.positions.at(std::size_t(firstColumn + 3 + k));
    if (pos >= 0) present.emplace_back(pos, k);
  }
  std::sort(present.begin(), present.end());
  if (present.size() < 2) return firstOrder;
  for (std::size_t k = 1; k < present.size(); ++k)
    if (present[k].second > present[k - 1].second) return firstOrder;
  return secondOrder;
}

void readAnisotropic(cif::Block& block, CifStructure& s, const std::set<std::string>& labels) {
  cif::Table t = block.find("_atom_site_aniso_",
                            {"label", "?U_11", "?U_22", "?U_33", "?U_12", "?U_13", "?U_23",
                             "?B_11", "?B_22", "?B_33", "?B_12", "?B_13", "?B_23"});
  if (!t.ok()) return;
  bool anyU = false;
  for (int k = 1; k <= 6; ++k) anyU = anyU || t.has_column(k);
  const int firstColumn = anyU ? 1 : 7;
  const char* order = orderOf(t, firstColumn);
  // Offsets of 11, 22, 33 and the cross terms in the row, in the chosen order.
  static const int firstOffsets[6] = {0, 1, 2, 3, 4, 5};
  static const int secondOffsets[6] = {0, 1, 2, 5, 4, 3};
  const int* offsets = order == firstOrder ? firstOffsets : secondOffsets;
  // B_ij below 0.1 Å² on every diagonal would be displacements of a few hundredths of an
  // ångström: such loops carry the dimensionless beta_ij under the B tags, and are read as beta.
  bool betaValues = !anyU;
  for (cif::Table::Row row : t)
    for (int k = 0; k < 3 && betaValues; ++k)
      if (row.has2(std::size_t(firstColumn + k)) &&
          std::fabs(kelvaro::val(oneLine(row[std::size_t(firstColumn + k)]))) >= 0.1)
        betaValues = false;
  for (cif::Table::Row row : t) {
    const std::string label = row.has2(0) ? field(row[0], "?") : std::string("?");
    if (labels.count(kelvaro::lower(label)) == 0) continue;  // no such atom: nothing to give
    bool anyValue = false;
    std::string line = label;
    for (int k = 0; k < 6; ++k) {
      const auto column = std::size_t(firstColumn + offsets[k]);
      anyValue = anyValue || row.has2(column);
      line += " " + (row.has2(column) ? field(row[column], "0") : std::string("0"));
    }
    if (!anyValue) continue;
    // Type 8: exp(-2 pi^2 sum U_ij h_i h_j a*_i a*_j); type 4: exp(-1/4 sum B_ij ...);
    // type 0: exp(-sum beta_ij h_i h_j), each cross term counted twice.
    line += anyU ? " 8" : betaValues ? " 0" : " 4";
    s.thermal.push_back(line);
  }
  if (!s.thermal.empty()) s.aniso = order;
}

std::string parseErrorMessage(std::size_t line, const std::string& reason) {
  return "The file could not be read as a CIF." + CR + "Line " + std::to_string(line) + ": " +
         reason + ".";
}

/// The checks a CIF reader makes after the grammar: every data name has a value and appears once
/// in its block. Returns the message, or nothing.
std::optional<std::string> checkItems(const cif::Document& doc) {
  for (const cif::Block& block : doc.blocks) {
    std::set<std::string> names;
    auto seen = [&](const std::string& tag, const cif::Item& item) -> std::optional<std::string> {
      if (!names.insert(gemmi::to_lower(tag)).second)
        return parseErrorMessage(std::size_t(item.line_number), "the data name " + tag +
                                                                    " appears twice");
      return std::nullopt;
    };
    for (const cif::Item& item : block.items) {
      if (item.type == cif::ItemType::Pair) {
        if (item.pair[1].empty())
          return parseErrorMessage(std::size_t(item.line_number),
                                   "the data name " + item.pair[0] + " has no value");
        if (auto m = seen(item.pair[0], item)) return m;
      } else if (item.type == cif::ItemType::Loop) {
        for (const std::string& tag : item.loop.tags)
          if (auto m = seen(tag, item)) return m;
      }
    }
  }
  return std::nullopt;
}

/// UTF-8 text with "\n" line ends, without a DOS end-of-file mark.
std::string normalised(std::string_view bytes) {
  const std::string text = kelvaro::toUtf8(bytes);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  std::size_t end = out.find_last_not_of(" \t\n");
  if (end != std::string::npos && out[end] == '\x1a') out.erase(end);
  return out;
}

void apply(const CifStructure& s, const std::string& name, ParamFields& f) {
  filename = name;
  // A fresh structure: no style, thermal value or symmetry element of the previous one stays
  // with an atom or element number.
  emptyStructure();
  f.list2.clear();
  f.title = s.title;
  f.sgroup = s.sgroup;
  f.cell = s.cell;
  f.symmetry.clear();
  for (const std::string& op : s.operators) f.symmetry += op + CR;
  // Without a list of operators the atoms are still there to draw, as P1.
  if (s.operators.empty() && !s.atoms.empty()) f.symmetry = "x, y, z" + CR;
  f.centering.clear();  // the operators of a CIF are complete
  f.atoms.clear();
  for (const std::string& row : s.atoms) f.atoms += row + CR;
  thermal.clear();
  for (const std::string& row : s.thermal) thermal += row + CR;
  aniso = s.aniso;
  translate = 0;
  interpret(f);
}

}  // namespace

CifContents readCif(std::string_view bytes) {
  CifContents result;
  const std::string text = normalised(bytes);
  cif::Document doc;
  try {
    tao::pegtl::memory_input<> in(text.data(), text.size(), "CIF");
    cif::parse_input(doc, in);
  } catch (const tao::pegtl::parse_error& e) {
    const std::size_t line = e.positions().empty() ? 0 : e.positions().front().line;
    result.error = parseErrorMessage(line, std::string(e.message()));
    return result;
  } catch (const std::exception& e) {
    result.error = "The file could not be read as a CIF." + CR + e.what();
    return result;
  }
  if (std::optional<std::string> problem = checkItems(doc)) {
    result.error = *problem;
    return result;
  }
  for (cif::Block& block : doc.blocks) {
    CifStructure s;
    s.block = block.name;
    bool cell = false, sites = false;
    std::set<std::string> labels;
    readCell(block, s, cell);
    readAtoms(block, s, sites, labels);
    if (!cell && !sites) continue;
    s.title = valueText(block, "_chemical_formula_sum");
    s.sgroup = valueText(block, "_space_group_name_H-M_alt");
    if (s.sgroup.empty()) s.sgroup = valueText(block, "_symmetry_space_group_name_H-M");
    s.operators = operators(block);
    readAnisotropic(block, s, labels);
    result.structures.push_back(std::move(s));
  }
  if (result.structures.empty())
    result.error = "No structure was found in this file: it holds no unit cell and no atom sites.";
  return result;
}

bool importCifFile(const std::string& path, ParamFields& f) {
  std::string bytes;
  switch (kelvaro::readFile(path, bytes, maxFileSize)) {
    case kelvaro::ReadOutcome::read: break;
    case kelvaro::ReadOutcome::tooLarge:
      kelvaro::ui().message("The file is too large to be read as a CIF:" + CR + path);
      return false;
    case kelvaro::ReadOutcome::unreadable:
      kelvaro::ui().message("The file could not be read:" + CR + path);
      return false;
  }
  const CifContents contents = readCif(bytes);
  if (!contents.error.empty()) {
    kelvaro::ui().message(contents.error);
    return false;
  }
  std::size_t chosen = 0;
  for (std::size_t k = 1; k < contents.structures.size(); ++k) {
    const int answer = choice("There may be another structure in this file.",
                              "Import structure " + std::to_string(k + 1) + " instead?", "No", "",
                              "Yes");
    if (answer == 1) break;
    chosen = k;
  }
  apply(contents.structures[chosen], std::filesystem::path(path).filename().string(), f);
  return true;
}

bool importCif(ParamFields& f) {
  const std::optional<std::string> path = kelvaro::ui().chooseOpenFile();
  if (!path) return false;
  if (!importCifFile(*path, f)) return false;
  kelvaro::ui().fileUsed(*path);
  return true;
}

}  // namespace Module1

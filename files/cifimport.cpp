#include "files/cifimport.h"

#include <gemmi/cif.hpp>
#include <gemmi/symmetry.hpp>
#include <gemmi/unitcell.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "files/textlines.h"
#include "model/atomline.h"
#include "model/module1.h"
#include "model/plausible.h"
#include "model/shell.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/thermal.h"
#include "model/thermalrows.h"
#include "model/ui.h"

namespace Module1 {

namespace {

namespace cif = gemmi::cif;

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

/// A number field's text for the atom line: a simple fraction p/q (coordinates such as 1/4 or
/// 3/4) becomes its value, which the line then carries as a plain number.
std::string number(const std::string& raw, const char* missing) {
  std::string s = field(raw, missing);
  if (const std::optional<double> value = kelvaro::fractionValue(s))
    return kelvaro::plain(float(*value));
  return s;
}

/// Whether a value's text, as the import reads it, is a number (kelvaro::isNumber). ? and . are
/// no value rather than another value, and pass.
bool isNumber(std::string_view s) { return s == "?" || s == "." || kelvaro::isNumber(s); }

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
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

/// Whether every element of a group turns by whole axes (coefficients -1, 0, 1), as the
/// program's equivalent positions do: a change of basis in a Hall symbol can give others.
bool wholeAxes(const gemmi::GroupOps& ops) {
  for (const gemmi::Op& op : ops.sym_ops)
    for (const auto& row : op.rot)
      for (int r : row)
        if (r != 0 && r != gemmi::Op::DEN && r != -gemmi::Op::DEN) return false;
  return true;
}

/// The operators of the group a Hall symbol, or else a Hermann-Mauguin symbol, names (the cell's
/// alpha and gamma tell a rhombohedral setting from a hexagonal one). Nothing when the file
/// gives neither or the program does not know the symbol; `symbol` is then the symbol tried.
std::vector<std::string> operatorsOfSymbol(cif::Block& block, double alpha, double gamma,
                                           std::string& symbol) {
  std::optional<gemmi::GroupOps> ops;
  for (const char* tag : {"_space_group_name_Hall", "_symmetry_space_group_name_Hall"}) {
    symbol = valueText(block, tag);
    if (symbol.empty()) continue;
    try {
      ops = gemmi::symops_from_hall(symbol.c_str());
    } catch (const std::exception&) {
      // not a Hall symbol the tables can read: the H-M symbol may still be
    }
    break;
  }
  if (ops && !wholeAxes(*ops)) ops.reset();
  if (!ops)
    for (const char* tag : {"_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M"}) {
      const std::string hm = valueText(block, tag);
      if (hm.empty()) continue;
      symbol = hm;
      if (const gemmi::SpaceGroup* group = gemmi::find_spacegroup_by_name(hm, alpha, gamma))
        ops = group->operations();
      break;
    }
  std::vector<std::string> out;
  if (!ops || !wholeAxes(*ops)) return out;
  for (const gemmi::Op& op : *ops) {
    std::string text;
    for (char ch : op.triplet()) text += ch == ',' ? std::string(", ") : std::string(1, ch);
    out.push_back(text);
  }
  return out;
}

/// The cell as the file gives it.
struct Cell {
  bool found = false;                // any of the six items has a value
  std::array<double, 6> value{};     // a, b, c in Å, alpha, beta, gamma in degrees
  std::vector<std::string> missing;  // the items without a value
};

const char* const cellTags[6] = {"_cell_length_a",    "_cell_length_b",   "_cell_length_c",
                                 "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};

Cell readCell(cif::Block& block, CifStructure& s) {
  Cell cell;
  for (int k = 0; k < 6; ++k) {
    const std::string value = valueText(block, cellTags[k]);
    if (value.empty()) {
      cell.missing.push_back(cellTags[k]);
      continue;
    }
    cell.found = true;
    const double v = kelvaro::val(value);
    cell.value[std::size_t(k)] = v;
    // A value no Single holds stays as written, for the check before applying to name it.
    s.cell[std::size_t(k)] = finiteSingle(v) ? kelvaro::plain(float(v)) : value;
  }
  return cell;
}

/// The isotropic value of an atom-site row as the atom line carries it: the U the file gives (or
/// B / 8 pi^2), except that a U the model would read as a B (above 0.2) goes as its B, 8 pi^2 U,
/// which the model reads back as this U.
std::string isotropicValue(const std::string& uText, const std::string& bText) {
  if (uText.empty() && bText.empty()) return "?";
  const double u = uText.empty() ? kelvaro::val(bText) / eightPiSquared : kelvaro::val(uText);
  // A value beyond any Single goes as written: the reading of the atom line refuses it.
  if (!finiteSingle(u)) return uText.empty() ? field(bText, "?") : uText;
  if (heldAsB(u))
    return uText.empty() ? field(bText, "?") : kelvaro::plain(float(u * eightPiSquared));
  return uText.empty() ? kelvaro::plain(float(u)) : uText;
}

// Columns of the atom-site loop, by position in the list given to find().
enum AtomColumn {
  Label,
  Type,
  X,
  Y,
  Z,
  CartX,
  CartY,
  CartZ,
  Uiso,
  Biso,
  Adp,
  OldAdp,
  Occupancy,
  Calc
};

cif::Table atomSiteTable(cif::Block& block) {
  return block.find("_atom_site_",
                    {"label", "?type_symbol", "?fract_x", "?fract_y", "?fract_z", "?Cartn_x",
                     "?Cartn_y", "?Cartn_z", "?U_iso_or_equiv", "?B_iso_or_equiv", "?adp_type",
                     "?thermal_displace_type", "?occupancy", "?calc_flag"});
}

// Columns of the anisotropic loop: the label, then U_ij, B_ij and beta_ij, each as 11, 22, 33,
// 12, 13, 23.
const char* const anisoColumns[19] = {"label",   "U_11",    "U_22",    "U_33",    "U_12",
                                      "U_13",    "U_23",    "B_11",    "B_22",    "B_33",
                                      "B_12",    "B_13",    "B_23",    "beta_11", "beta_22",
                                      "beta_33", "beta_12", "beta_13", "beta_23"};

cif::Table anisoTable(cif::Block& block) {
  std::vector<std::string> tags{anisoColumns[0]};
  for (int k = 1; k < 19; ++k) tags.push_back(std::string("?") + anisoColumns[k]);
  return block.find("_atom_site_aniso_", tags);
}

/// The first value in the given columns of a loop, row by row, that is not a number, said for
/// the user with its data name and the label of its row; empty when there is none. Columns before
/// `firstPlain` hold coordinates, which may also be simple fractions.
std::string nonNumberIn(cif::Table& t, std::initializer_list<int> columns, int firstPlain) {
  if (!t.ok()) return {};
  for (cif::Table::Row row : t)
    for (int column : columns) {
      const auto c = std::size_t(column);
      if (!row.has2(c)) continue;
      if (isNumber(column < firstPlain ? number(row[c], "?") : field(row[c], "?"))) continue;
      const std::string label = row.has2(0) ? field(row[0], "?") : std::string("?");
      return t.tags()[c] + " of " + label + " is not a number: " + oneLine(row[c]);
    }
  return {};
}

/// The first value of the cell, the atom sites or their anisotropic values that should be a
/// number and is not, said for the user; empty when there is none. Such a value is a typing
/// error or a loop whose rows have shifted, and its leading digits are no value to draw.
std::string nonNumber(cif::Block& block) {
  for (const char* tag : cellTags)
    if (const std::string value = valueText(block, tag); !value.empty() && !isNumber(value))
      return std::string(tag) + " is not a number: " + value;
  cif::Table sites = atomSiteTable(block);
  std::string problem = nonNumberIn(sites, {X, Y, Z, CartX, CartY, CartZ, Uiso, Biso}, Uiso);
  if (!problem.empty()) return problem;
  cif::Table aniso = anisoTable(block);
  return nonNumberIn(aniso, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 0);
}

bool hasAtomSites(cif::Block& block) {
  for (const char* tag :
       {"_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z",
        "_atom_site_Cartn_x", "_atom_site_Cartn_y", "_atom_site_Cartn_z"})
    if (block.find_values(tag).item() != nullptr) return true;
  return false;
}

/// What the import keeps of the atom sites, and what it leaves out.
struct Sites {
  std::map<std::string, std::size_t> kept;  // lower-case label -> row in the atom field
  std::set<std::string> leftOut;            // lower-case labels of the sites left out
};

/// Reads the atom-site loop into the atom rows of `s`. The loop must give the atoms' labels and
/// either fractional coordinates or Cartesian ones, which the cell turns into fractional ones;
/// without them the reasons are added to `problems` and nothing is read.
void readAtoms(cif::Block& block, CifStructure& s, const Cell& cell, Sites& sites,
               std::vector<std::string>& problems) {
  cif::Table t = atomSiteTable(block);
  if (!t.ok()) {
    problems.push_back("The atom sites have no labels (_atom_site_label).");
    return;
  }
  std::vector<std::string> noFraction;
  for (int k = 0; k < 3; ++k)
    if (!t.has_column(X + k))
      noFraction.push_back(std::string("_atom_site_fract_") + char('x' + k));
  const bool cartesian =
      !noFraction.empty() && t.has_column(CartX) && t.has_column(CartY) && t.has_column(CartZ);
  if (!noFraction.empty() && !cartesian) {
    problems.push_back("The atom sites give no fractional coordinates (" + joined(noFraction) +
                       " missing) and no Cartesian ones (_atom_site_Cartn_x, _y, _z).");
    return;
  }
  if (cartesian && !cell.missing.empty()) return;  // the missing cell is said
  const int first = cartesian ? CartX : X;
  gemmi::UnitCell unitCell;
  if (cartesian) {
    bool volume = false;
    try {
      unitCell = gemmi::UnitCell(cell.value);
      volume = std::isfinite(unitCell.volume) && unitCell.volume > 0;
    } catch (const std::exception&) {
      // an angle of 0 or 180 degrees: the cell has no volume either
    }
    if (!volume) {
      problems.push_back(
          "The unit cell has no volume to turn the Cartesian coordinates "
          "(_atom_site_Cartn_x, _y, _z) into fractional ones.");
      return;
    }
  }
  std::vector<std::string> unknown, dummy, repeated;
  std::vector<std::string> rows;
  for (cif::Table::Row row : t) {
    auto at = [&](int column, const char* missing) {
      return row.has2(std::size_t(column)) ? number(row[std::size_t(column)], missing)
                                           : std::string(missing);
    };
    const std::string label = row.has2(Label) ? field(row[Label], "?") : std::string("?");
    const std::string key = kelvaro::lower(label);
    // A dummy site marks a point of the model (a centroid, a direction), not an atom.
    if (kelvaro::sameText(at(Calc, ""), "dum")) {
      dummy.push_back(label);
      sites.leftOut.insert(key);
      continue;
    }
    if (!row.has2(std::size_t(first)) || !row.has2(std::size_t(first + 1)) ||
        !row.has2(std::size_t(first + 2))) {
      unknown.push_back(label);
      sites.leftOut.insert(key);
      continue;
    }
    if (sites.kept.count(key) != 0 || sites.leftOut.count(key) != 0) {
      repeated.push_back(label);
      continue;
    }
    std::string x = at(X, "?"), y = at(Y, "?"), z = at(Z, "?");
    if (cartesian) {
      auto axis = [&row](int column) { return kelvaro::val(number(row[std::size_t(column)], "")); };
      const gemmi::Fractional f =
          unitCell.fractionalize(gemmi::Position(axis(CartX), axis(CartY), axis(CartZ)));
      x = kelvaro::plain(float(f.x));
      y = kelvaro::plain(float(f.y));
      z = kelvaro::plain(float(f.z));
    }
    std::string type = leadingLetters(at(Type, ""));
    if (type.empty()) type = leadingLetters(label);
    if (type.empty()) type = "X";
    std::string u = isotropicValue(at(Uiso, ""), row.has2(Biso) ? number(row[Biso], "") : "");
    std::string adp = at(Adp, "");
    if (adp.empty()) adp = at(OldAdp, ".");
    // The value goes as the atom holds it, a B above 0.2: the ADP type says which it is, as the
    // reading of the row takes it.
    adp = adpTypeSaying(adp, heldAsB(kelvaro::val(u)));
    sites.kept[key] = rows.size();
    rows.push_back(label + " " + type + " " + x + " " + y + " " + z + " " + u + " " + adp + " " +
                   at(Occupancy, ".") + " " + at(Calc, "."));
  }
  if (rows.size() > std::size_t(maxAtoms)) {
    const std::size_t over = rows.size() - std::size_t(maxAtoms);
    rows.resize(std::size_t(maxAtoms));
    for (auto it = sites.kept.begin(); it != sites.kept.end();) {
      if (it->second < rows.size()) {
        ++it;
        continue;
      }
      sites.leftOut.insert(it->first);
      it = sites.kept.erase(it);
    }
    s.notes.push_back(std::string(msgTooManyAtoms) + CR + "Left out: " + std::to_string(over) +
                      (over == 1 ? " atom site" : " atom sites") + " beyond the first " +
                      std::to_string(maxAtoms) + ".");
  }
  if (!unknown.empty())
    s.notes.push_back("Left out, as their coordinates are unknown: " + joined(unknown) + ".");
  if (!dummy.empty())
    s.notes.push_back("Left out, as they are dummy sites (_atom_site_calc_flag dum), not atoms: " +
                      joined(dummy) + ".");
  if (!repeated.empty())
    s.notes.push_back(
        "Left out, as their labels repeat an earlier atom site's: " + joined(repeated) + ".");
  if (rows.empty() && !dummy.empty()) {
    std::vector<std::string> none = unknown;
    none.insert(none.end(), dummy.begin(), dummy.end());
    problems.push_back("No atom site is an atom with known coordinates (" + joined(none) + ").");
    return;
  }
  if (rows.empty() && !unknown.empty()) {
    problems.push_back("No atom site has known coordinates (" + joined(unknown) + ").");
    return;
  }
  s.atoms = std::move(rows);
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

void readAnisotropic(cif::Block& block, CifStructure& s, const Sites& sites) {
  cif::Table t = anisoTable(block);
  if (!t.ok()) return;
  auto anyOf = [&t](int firstColumn) {
    for (int k = 0; k < 6; ++k)
      if (t.has_column(firstColumn + k)) return true;
    return false;
  };
  const bool anyU = anyOf(1), betaTags = !anyU && anyOf(13);
  const int firstColumn = anyU ? 1 : betaTags ? 13 : 7;
  const char* order = orderOf(t, firstColumn);
  // Offsets of 11, 22, 33 and the cross terms in the row, in the chosen order.
  static const int firstOffsets[6] = {0, 1, 2, 3, 4, 5};
  static const int secondOffsets[6] = {0, 1, 2, 5, 4, 3};
  const int* offsets = order == firstOrder ? firstOffsets : secondOffsets;
  // B_ij below 0.1 Å² on every diagonal would be displacements of a few hundredths of an
  // ångström: such loops carry the dimensionless beta_ij under the B tags, and are read as beta.
  bool betaValues = !anyU;
  for (cif::Table::Row row : t)
    for (int k = 0; k < 3 && betaValues && !betaTags; ++k)
      if (row.has2(std::size_t(firstColumn + k)) &&
          std::fabs(kelvaro::val(number(row[std::size_t(firstColumn + k)], ""))) >= 0.1)
        betaValues = false;
  // A cross term the loop lacks, or a row leaves unknown, reads as 0; a row without all three
  // diagonal terms describes no ellipsoid, and its atom keeps its isotropic value.
  std::vector<std::string> absentCross;
  for (int k = 3; k < 6; ++k)
    if (!t.has_column(firstColumn + k))
      absentCross.push_back(std::string("_atom_site_aniso_") + anisoColumns[firstColumn + k]);
  std::set<std::string> given;
  std::vector<std::string> unmatched, unknownCross, noDiagonal;
  for (cif::Table::Row row : t) {
    const std::string label = row.has2(0) ? field(row[0], "?") : std::string("?");
    const std::string key = kelvaro::lower(label);
    if (sites.leftOut.count(key) != 0) continue;  // its atom is left out, and said so
    if (sites.kept.count(key) == 0 || !given.insert(key).second) {
      unmatched.push_back(label);
      continue;
    }
    bool anyValue = false, diagonal = true, cross = true;
    std::string line = label;
    for (int k = 0; k < 6; ++k) {
      const auto column = std::size_t(firstColumn + offsets[k]);
      const bool value = row.has2(column);
      anyValue = anyValue || value;
      if (!value && offsets[k] < 3) diagonal = false;
      if (!value && offsets[k] >= 3 && row.has(column)) cross = false;
      line += " " + (value ? number(row[column], "0") : std::string("0"));
    }
    if (!anyValue) continue;
    if (!diagonal) {
      noDiagonal.push_back(label);
      continue;
    }
    if (!cross) unknownCross.push_back(label);
    // Type 8: exp(-2 pi^2 sum U_ij h_i h_j a*_i a*_j); type 4: exp(-1/4 sum B_ij ...);
    // type 0: exp(-sum beta_ij h_i h_j), each cross term counted twice.
    line += anyU ? " 8" : betaValues ? " 0" : " 4";
    s.thermal.push_back(line);
  }
  if (!s.thermal.empty()) s.aniso = order;
  if (!s.thermal.empty() && !absentCross.empty())
    s.notes.push_back("Anisotropic values read as 0, as the file does not give them: " +
                      joined(absentCross) + ".");
  if (!unknownCross.empty())
    s.notes.push_back(
        "Anisotropic cross terms read as 0, as they are unknown: " + joined(unknownCross) + ".");
  if (!noDiagonal.empty())
    s.notes.push_back(
        std::string("Anisotropic values left out, as ") + anisoColumns[firstColumn] + ", " +
        anisoColumns[firstColumn + 1] + " or " + anisoColumns[firstColumn + 2] +
        " is missing or unknown; these atoms keep their isotropic values: " + joined(noDiagonal) +
        ".");
  if (!unmatched.empty())
    s.notes.push_back(
        "Anisotropic values left out, as their labels name no atom site, or one "
        "given its values already: " +
        joined(unmatched) + ".");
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
        return parseErrorMessage(std::size_t(item.line_number),
                                 "the data name " + tag + " appears twice");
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

/// Newer files write the core data names with a dot after their category (_cell.length_a,
/// _atom_site.fract_x, _atom_site_aniso.U_11, _space_group_symop.operation_xyz); each is read as
/// its underscore twin, unless the block gives that twin too.
void undotNames(cif::Document& doc) {
  for (cif::Block& block : doc.blocks) {
    std::set<std::string> names;
    auto tags = [&](auto&& each) {
      for (cif::Item& item : block.items) {
        if (item.type == cif::ItemType::Pair) each(item.pair[0]);
        if (item.type == cif::ItemType::Loop)
          for (std::string& tag : item.loop.tags) each(tag);
      }
    };
    tags([&](std::string& tag) { names.insert(gemmi::to_lower(tag)); });
    tags([&](std::string& tag) {
      const std::size_t dot = tag.find('.');
      if (dot == std::string::npos) return;
      std::string twin = tag;
      twin[dot] = '_';
      if (names.insert(gemmi::to_lower(twin)).second) tag = twin;
    });
  }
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

/// Fills the fields with the structure and interprets them; false when Interpret refused them.
bool apply(const CifStructure& s, const std::string& name, ParamFields& f) {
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
  f.centering.clear();  // the operators of a CIF are complete
  f.atoms.clear();
  for (const std::string& row : s.atoms) f.atoms += row + CR;
  thermal.clear();
  for (const std::string& row : s.thermal) thermal += row + CR;
  aniso = s.aniso.empty() ? firstOrder : s.aniso;
  translate = 0;
  return interpret(f);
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
  undotNames(doc);
  std::string refusal;  // why the first block with a cell or atom sites cannot be imported
  for (cif::Block& block : doc.blocks) {
    CifStructure s;
    s.block = block.name;
    const Cell cell = readCell(block, s);
    const bool hasSites = hasAtomSites(block);
    if (!cell.found && !hasSites) continue;
    std::vector<std::string> problems;
    if (std::string problem = nonNumber(block); !problem.empty())
      problems.push_back(std::move(problem));
    Sites sites;
    if (hasSites)
      readAtoms(block, s, cell, sites, problems);
    else
      problems.push_back(
          "The file holds a unit cell but no atom sites (_atom_site_label, "
          "_atom_site_fract_x, ...).");
    if (hasSites && !cell.missing.empty())
      problems.insert(problems.begin(), "Atom sites mean nothing without their unit cell, and " +
                                            joined(cell.missing) +
                                            (cell.missing.size() == 1 ? " is" : " are") +
                                            " missing or unknown.");
    if (!problems.empty()) {
      if (refusal.empty()) {
        refusal = "The structure cannot be imported.";
        for (const std::string& problem : problems) refusal += CR + problem;
      }
      continue;
    }
    s.title = valueText(block, "_chemical_formula_sum");
    s.sgroup = valueText(block, "_space_group_name_H-M_alt");
    if (s.sgroup.empty()) s.sgroup = valueText(block, "_symmetry_space_group_name_H-M");
    s.operators = operators(block);
    if (s.operators.empty()) {
      std::string symbol;
      s.operators = operatorsOfSymbol(block, cell.value[3], cell.value[5], symbol);
      if (s.operators.empty()) {
        s.operators = {"x, y, z"};
        s.notes.push_back("The file gives no symmetry operators" +
                          (symbol.empty()
                               ? std::string()
                               : " and no space group the program knows (" + symbol + ")") +
                          ": the atoms are taken as they stand (x, y, z).");
      }
    }
    readAnisotropic(block, s, sites);
    result.structures.push_back(std::move(s));
  }
  if (result.structures.empty())
    result.error = !refusal.empty() ? refusal
                                    : "No structure was found in this file: it holds no unit "
                                      "cell and no atom sites.";
  return result;
}

bool importCifFile(const std::string& path, ParamFields& f, std::string& notes) {
  notes.clear();
  std::string bytes;
  switch (kelvaro::readFile(path, bytes, maxFileSize)) {
    case kelvaro::ReadOutcome::read:
      break;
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
    const int answer =
        choice("There may be another structure in this file.",
               "Import structure " + std::to_string(k + 1) + " instead?", "No", "", "Yes");
    if (answer == 1) break;
    chosen = k;
  }
  const CifStructure& s = contents.structures[chosen];
  // An impossible number refuses the file, and the structure the user had stays.
  if (const std::string problem = cellProblem(s.cell, CellSource::file); !problem.empty()) {
    kelvaro::ui().message("The file was not imported." + CR + problem);
    return false;
  }
  const StructureCopy before;
  ParamFields imported = f;
  if (!apply(s, std::filesystem::path(path).filename().string(), imported)) {
    before.restore();
    return false;
  }
  f = imported;
  for (const std::string& note : s.notes) notes += (notes.empty() ? "" : CR) + note;
  return true;
}

bool importCifFile(const std::string& path, ParamFields& f) {
  std::string notes;
  const bool imported = importCifFile(path, f, notes);
  if (!notes.empty()) kelvaro::ui().message(notes);
  return imported;
}

bool importCif(ParamFields& f, std::string& notes) {
  notes.clear();
  const std::optional<std::string> path = kelvaro::ui().chooseOpenFile();
  if (!path) return false;
  if (!importCifFile(*path, f, notes)) return false;
  kelvaro::ui().fileUsed(*path);
  return true;
}

}  // namespace Module1

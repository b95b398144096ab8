#include "model/interpret.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

#include "model/atomline.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"
#include "model/plausible.h"
#include "model/symmetry.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/thermal.h"
#include "model/thermalrows.h"
#include "model/ui.h"

namespace Module1 {

namespace {

using kelvaro::format;

constexpr std::string_view separators = ",\t ";
constexpr const char* coordinateMask = "\\ 0.00000;-0.00000;\\ 0.00000";
constexpr const char* isotropicMask = "\\ 0.0000;-0.0000;\\ 0.0000";

bool isIsotropic(std::int64_t n) {
  const double type = std::trunc(static_cast<double>(tp(tpType, n)));
  return type == 6 || type == 7;
}

// Whether a field is one number and nothing else, with an optional standard uncertainty:
// "0.025", "-.5", "1e-3", "0.0345(6)"; not "1 atom", "calc" or "".
bool isNumberText(std::string_view s) { return kelvaro::isNumber(trimText(s)); }

std::vector<std::string_view> commaFields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  for (std::size_t p = line.find(','); p != std::string_view::npos; p = line.find(',', from)) {
    out.push_back(line.substr(from, p - from));
    from = p + 1;
  }
  out.push_back(line.substr(from));
  return out;
}

bool hasDigit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool hasAnisotropicValues(std::int64_t n) {
  if (isIsotropic(n)) return false;
  for (int j = 1; j <= 6; ++j)
    if (tp(j, n) != 0) return true;
  return false;
}

// A number typed as the fifth field of the comma form ('C1, 0.1, 0.2, 0.3, 0.025') is the
// isotropic value: an isotropic atom takes it unless it reads as the value it has (so the
// window's own four-decimal rendering stores nothing), an atom without anisotropic values becomes
// isotropic, and anisotropic values are never overwritten by it.
void readIsotropicField(const std::string& line, std::int64_t n) {
  const std::vector<std::string_view> f = commaFields(line);
  if (f.size() < 5 || !hasDigit(f[1]) || !isNumberText(f[4])) return;
  const float value = typedValue(f[4]);
  if (isIsotropic(n)) {
    if (format(value, isotropicMask) != format(tp(1, n), isotropicMask)) tp(1, n) = value;
  } else if (!hasAnisotropicValues(n)) {
    tp(1, n) = value;
    tp(tpType, n) = 6;
  }
}

// Whether a comment written as the lone fifth field of an atom line reads back as the comment.
bool readsBackAsLastField(const std::string& comment) {
  return comment.find(',') == std::string::npos && cpos(comment, "ac", 0) >= 0 &&
         !isNumberText(comment);
}

std::string atomLine(std::int64_t n) {
  std::string line(trimText(chem(n)));
  for (int j = 1; j <= 3; ++j) line += ", " + points(format(pp(j, n), coordinateMask));
  const bool withValue = isIsotropic(n);
  if (withValue) line += ", " + points(format(tp(1, n), isotropicMask));
  const std::string& comment = other(n);
  if (!comment.empty()) {
    // Behind a value, or alone when it reads back so; otherwise behind an empty fifth field, so
    // that no comment is lost or taken for a value when the line is read again.
    line += (withValue || readsBackAsLastField(comment)) ? ", " : ", , ";
    line += comment;
  }
  return line + CR;
}

// Selected atoms of atoms that no longer exist are dropped; the others stand where their atom and
// element now put them, as a Load of the saved structure would place them.
void followSelectionsToTheirAtoms() {
  std::int64_t kept = 0;
  for (std::int64_t k = 1; k <= latom; ++k) {
    // A selected atom whose atom or symmetry element is gone names nothing: Load drops it too.
    if (!validCode(atomsid(k))) continue;
    ++kept;
    atomsid(kept) = atomsid(k);
    kelvaro::Vec3 p;
    atomcoord(atomsid(kept), p);
    for (int j = 1; j <= 3; ++j) atoms(j, kept) = p(j);
  }
  latom = kept;
}

// Where the lines that Interpret reads end: just after the last line that holds anything.
std::size_t readPartEnd(const std::string& text) {
  std::size_t pos = 0, end = 0;
  while (pos < text.size()) {
    std::size_t e = text.find_first_of("\r\n", pos);
    if (e == std::string::npos) e = text.size();
    if (!removespace(text.substr(pos, e - pos)).empty()) end = e;
    pos = e;
    if (pos < text.size()) pos += (text.compare(pos, 2, "\r\n") == 0) ? 2 : 1;
  }
  return end;
}

// A centred element goes on a new line right after the lines read, so that the next Interpret
// reads it with them; a text that ends there (or with one line break) simply grows at its end.
void addSymmetryLine(std::string& text, const std::string& line) {
  const std::size_t end = readPartEnd(text);
  const std::string_view rest = std::string_view(text).substr(end);
  if (rest.empty() || rest == "\r" || rest == "\n" || rest == "\r\n") {
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') text += CR;
    text += line;
  } else {
    text.insert(end, CR + line);
  }
}

/// The three translations of a centering field ('.5,.5,0', '2/3 1/3 1/3'), separated by commas,
/// tabs or blanks; nothing when the field is empty. A field that holds anything else is named in
/// `problem`.
std::optional<std::array<float, 3>> centeringOf(const std::string& field, std::string& problem) {
  const std::string text = removespace(field);
  if (text.empty()) return std::nullopt;
  std::vector<std::string_view> values;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == ',' || text[i] == '\t' || text[i] == ' ') {
      if (i > from) values.push_back(std::string_view(text).substr(from, i - from));
      from = i + 1;
    }
  const bool three = values.size() == 3 && std::all_of(values.begin(), values.end(), [](auto v) {
                       return kelvaro::isNumber(v) || kelvaro::fractionValue(v);
                     });
  if (!three) {
    problem = "The centering position, \"" + text +
              "\", does not give three translations, such as .5,.5,0 for a C-centered lattice.";
    return std::nullopt;
  }
  // Read as a row of a symmetry line reads its translation: '2/3' is two thirds, and '.667'
  // or '.666667' the multiple of 1/24 it rounds, so an R or F centring is exact.
  return std::array<float, 3>{translationOf(values[0]), translationOf(values[1]),
                              translationOf(values[2])};
}

void addCentredElements(ParamFields& f, const std::array<float, 3>& centering) {
  const float shift[4] = {0, centering[0], centering[1], centering[2]};

  std::vector<std::string> texts;
  for (std::int64_t m = 1; m <= nsym; ++m) texts.push_back(matsym(m));
  // The centred elements are centred again, until no new element comes: a centring that is not
  // its own inverse (2/3,1/3,1/3 of an R lattice) gives its second multiple from them.
  for (std::int64_t m = 1; m <= nsym; ++m) {
    // The candidate is built in the next free slot (there is one below the table's 100) without
    // counting it, so that it prints as an element does.
    const std::int64_t slot = nsym + 1;
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) fs(j, i, slot) = fs(j, i, m);
      float t = shift[i] + ts(i, m);
      if (t >= 1) t -= 1;
      if (t <= -1) t += 1;
      ts(i, slot) = t;
    }
    const std::string candidate = matsym(slot);
    if (std::find(texts.begin(), texts.end(), candidate) != texts.end()) continue;
    if (nsym >= maxUsableSym) {
      kelvaro::ui().message(msgTooManySym);
      return;
    }
    texts.push_back(candidate);
    addSymmetryLine(f.symmetry, candidate);
    symmetry(candidate);
  }
}

// What an atom carries from one reading of the atom lines to the next: its thermal values and
// its style, found by its name, never by where its line stands.
struct Carried {
  float tp[8] = {};
  float kind = 0;
  bool taken = false;
};

std::multimap<std::string, Carried> carriedByName() {
  std::multimap<std::string, Carried> out;
  for (std::int64_t i = 1; i <= natom; ++i) {
    Carried c;
    for (int j = 1; j <= 7; ++j) c.tp[j] = tp(j, i);
    c.kind = kind(i);
    out.emplace(chem(i), c);
  }
  return out;
}

// Atom n, just read, takes the values its name had (the first of that name not yet taken); a new
// name starts as a typed atom does, from nothing. The isotropic U an atom-site row gives stands
// unless the atom has anisotropic values. Returns whether the atom's thermal values are those its
// name held before (a new name held none).
bool carryByName(std::int64_t n, std::multimap<std::string, Carried>& carried) {
  // The slot was emptied: only an atom-site row sets this.
  const bool lineGaveU = tp(tpType, n) == 6;
  const float u = tp(1, n);
  const float style = kind(n);
  Carried values;
  values.kind = style;
  auto [from, to] = carried.equal_range(chem(n));
  for (auto it = from; it != to; ++it)
    if (!it->second.taken) {
      it->second.taken = true;
      values = it->second;
      break;
    }
  for (int j = 1; j <= 7; ++j) tp(j, n) = values.tp[j];
  // Anisotropic values, typed in Thermal Parameters or loaded, stand over the row's isotropic U,
  // as an imported file's anisotropic rows stand over its atom sites' U.
  if (lineGaveU && !hasAnisotropicValues(n)) {
    tp(1, n) = u;
    tp(tpType, n) = 6;
  }
  kind(n) = values.kind != 0 ? values.kind : style;
  for (int j = 1; j <= 7; ++j)
    if (tp(j, n) != values.tp[j]) return false;
  return true;
}

// Whether the atom-site rows whose ADP type says U hold B values: rows pasted from a B column
// keep the ADP type their sites were refined with, and carry no column name. More than half of
// their values above 1 Å² tells: no structure's atoms mostly vibrate 1 Å rms, while most B values
// are above 1 Å² (a B of 1 Å² is a U of 0.0127).
bool uTypedRowsHoldB(const std::vector<TextLine>& lines) {
  std::size_t values = 0, aboveOne = 0;
  for (const TextLine& line : lines)
    if (const std::optional<double> value = uTypedValue(line.text)) {
      ++values;
      if (*value > 1) ++aboveOne;
    }
  return 2 * aboveOne > values;
}

// The note that atom-site rows whose ADP type says U were read as B: `first` names the first of
// them, and `rows` counts them.
std::string readAsBNote(const std::string& first, std::size_t rows) {
  std::string whose = first;
  if (rows > 1)
    whose += " and " + std::to_string(rows - 1) + (rows == 2 ? " more row" : " more rows");
  return "The isotropic values of the atom-site rows were read as B (Å²): most are above "
         "1 Å², which no U is, though the ADP type of " +
         whose + " says U.";
}

// The centre of the atoms, as the drawing origin of a structure that has none of its own yet.
void originAtAtomCentre() {
  double sum[4] = {};
  for (std::int64_t n = 1; n <= natom; ++n)
    for (int j = 1; j <= 3; ++j) sum[j] += pp(j, n);
  for (int j = 1; j <= 3; ++j) orgn(j) = static_cast<float>(sum[j] / double(natom));
  originPending = false;
}

void refuse(const std::string& problem) {
  kelvaro::ui().message(problem + CR + "The structure was left as it was.");
}

bool fieldsToModel(ParamFields& f) {
  if (const std::string problem = cellProblem(f.cell, CellSource::typed); !problem.empty()) {
    refuse(problem);
    return false;
  }
  std::string centeringProblem;
  const std::optional<std::array<float, 3>> centering = centeringOf(f.centering, centeringProblem);
  if (!centeringProblem.empty()) {
    refuse(centeringProblem);
    return false;
  }
  const StructureCopy before;
  const ParamFields typed = f;
  auto refused = [&](const std::string& problem) {
    before.restore();
    f = typed;
    refuse(problem);
    return false;
  };

  header = std::string(trimText(f.title));
  sgroup = std::string(trimText(f.sgroup));
  static constexpr int cellEntry[6] = {1, 2, 3, 7, 8, 9};
  for (int k = 0; k < 6; ++k) a(cellEntry[k]) = single(cellValue(f.cell[k]));
  unitcell();
  for (int k = 0; k < 6; ++k) f.cell[k] = kelvaro::plain(a(cellEntry[k]));

  nsym = 0;
  bool full = false;
  for (const auto& [number, line] : filledLines(f.symmetry)) {
    std::string problem;
    if (!readSymmetryLine(line, problem)) {
      kelvaro::ui().message(msgTooManySym);
      full = true;
      break;
    }
    if (!problem.empty())
      return refused("The symmetry line " + std::to_string(number) + ", \"" + line +
                     "\", is not a symmetry element: " + problem + ".");
  }
  if (!full && centering) addCentredElements(f, *centering);
  f.list1.clear();
  for (std::int64_t n = 1; n <= nsym; ++n) f.list1.push_back(symmetryRow(n));

  f.list2.clear();
  std::multimap<std::string, Carried> carried = carriedByName();
  natom = 0;
  const std::vector<TextLine> atomLines = filledLines(f.atoms);
  const bool uTypedAsB = uTypedRowsHoldB(atomLines);
  std::string firstReadAsB;
  std::size_t readAsB = 0;
  bool readAsBChanged = false;  // said only when it gives an atom a value, not at every reading
  for (const auto& [number, line] : atomLines) {
    // A value that is no number would be drawn from its leading digits, or as 0.
    if (const std::string problem = atomLineProblem(line); !problem.empty())
      return refused("The atom line " + std::to_string(number) + ", \"" + line +
                     "\", cannot be read: " + problem + "." + CR + atomLineForms);
    bool refusedByCapacity = false;
    const std::int64_t held = natom;
    if (natom < maxAtoms) {
      for (int j = 1; j <= 7; ++j) tp(j, natom + 1) = 0;
      kind(natom + 1) = 0;
    }
    positional(line, &refusedByCapacity, uTypedAsB);
    if (refusedByCapacity) {
      kelvaro::ui().message(msgTooManyAtoms);
      break;
    }
    if (natom == held) continue;  // a line without any separator holds no atom
    const bool valuesHeld = carryByName(natom, carried);
    if (uTypedAsB && uTypedValue(line)) {
      if (++readAsB == 1) firstReadAsB = chem(natom);
      if (!valuesHeld) readAsBChanged = true;
    }
    other(natom) = std::string(trimText(other(natom)));
    readIsotropicField(line, natom);
    if (const std::string problem = atomValueProblem(natom, line); !problem.empty())
      return refused(problem);
    f.list2.push_back(atomRow(natom));
  }
  if (!thermal.empty())
    if (const std::string problem = thermalRowsProblem(thermal, isFirstOrder(aniso));
        !problem.empty())
      return refused(problem);
  if (originPending && natom >= 1) originAtAtomCentre();
  followSelectionsToTheirAtoms();
  if (readAsBChanged) kelvaro::ui().message(readAsBNote(firstReadAsB, readAsB));
  return true;
}

void modelToFields(ParamFields& f) {
  f.title = header;
  f.sgroup = std::string(trimText(sgroup));
  for (int k = 0; k < 3; ++k) {
    f.cell[k] = kelvaro::plain(a(k + 1));
    f.cell[k + 3] = points(format(a(k + 7), "###.0000"));
  }
  if (nsym >= 1) {
    f.list1.clear();
    f.symmetry.clear();
    for (std::int64_t n = 1; n <= nsym; ++n) {
      f.symmetry += matsym(n) + CR;
      f.list1.push_back(symmetryRow(n));
    }
  }
  if (natom >= 1) {
    f.list2.clear();
    f.atoms.clear();
    for (std::int64_t n = 1; n <= natom; ++n) f.list2.push_back(atomRow(n));
    for (std::int64_t n = 1; n <= natom; ++n) f.atoms += atomLine(n);
  }
}

}  // namespace

std::string points(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

float typedValue(std::string_view text) {
  return kelvaro::valSingle(text, kelvaro::PastSingle::saturate);
}

float single(double v) {
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

std::vector<std::string> symmetryHelpRows() {
  return {"Equivalent position transformations in matrix form,",
          "  T1       R11  R12  R13     x       Transformed x",
          "( T2 ) + ( R21  R22  R23 ) ( y ) = ( Transformed y )",
          "  T3       R31  R32  R33     z       Transformed z",
          "will be listed in the order",
          "  T1  R11 R12 R13    T2  R21 R22 R23    T3  R31 R32 R33"};
}

std::vector<std::string> textLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<TextLine> filledLines(std::string_view text) {
  std::vector<TextLine> out;
  std::size_t number = 0;
  for (const std::string& raw : textLines(text)) {
    ++number;
    std::string line = removespace(raw);
    if (!line.empty()) out.push_back({number, std::move(line)});
  }
  return out;
}

std::string symmetryRow(std::int64_t n) {
  std::string row = aright(std::to_string(n), 2) + ") ";
  static constexpr const char* coefficientMask = "\\ 0;-0;\\ 0";
  for (int i = 1; i <= 3; ++i) {
    row += points(format(ts(i, n), ".0000")) + " ";
    row += format(fs(1, i, n), coefficientMask) + "x ";
    row += format(fs(2, i, n), coefficientMask) + "y ";
    row += format(fs(3, i, n), coefficientMask) + "z   ";
  }
  return row;
}

bool interpret(ParamFields& f) {
  const bool reading = translate == 0;
  translate = 0;
  if (!reading) {
    modelToFields(f);
    therm();
    return true;
  }
  // A refused reading leaves the structure as it was, ellipsoids and all: worked out afresh they
  // could differ in their last digits from those a Load gave it.
  if (!fieldsToModel(f)) return false;
  // The atom lines of an imported file give every atom its isotropic value; the file's
  // anisotropic rows then give theirs to the atoms they name, so the imported structure is drawn
  // and saved with its ellipsoids.
  if (thermal.empty()) {
    therm();
    return true;
  }
  applyImportedRows(thermal, isFirstOrder(aniso));
  // The list shows each atom as the rows left it: "aniso" where a row gave it an ellipsoid.
  f.list2.clear();
  for (std::int64_t n = 1; n <= natom; ++n) f.list2.push_back(atomRow(n));
  return true;
}

void newStructure(ParamFields& f) {
  // A structure typed after New takes nothing of the one before: no thermal value or style
  // stays with an atom number, no element with a slot, no coefficient order with the rows.
  emptyStructure();
  aniso = firstThermalOrder;
  f.title.clear();
  f.sgroup.clear();
  for (std::string& value : f.cell) value.clear();
  f.symmetry.clear();
  f.atoms.clear();
  f.centering.clear();
  f.list1 = symmetryHelpRows();
  f.list2.clear();
}

void moveHToEnd(ParamFields& f) {
  // Every line that holds anything is an atom line; blank lines are passed over and dropped.
  std::vector<std::string> lines;
  for (TextLine& line : filledLines(f.atoms)) lines.push_back(std::move(line.text));
  std::stable_partition(lines.begin(), lines.end(),
                        [](const std::string& line) { return line[0] != 'H' && line[0] != 'h'; });

  // A reading refused for another field keeps the atoms in their order, and so the selection.
  const StructureCopy before;
  // Selected atoms follow their atom (the first of its name not yet taken, so that repeated
  // names keep their order); Interpret gives each atom its thermal values and style by name.
  std::vector<bool> taken(static_cast<std::size_t>(natom) + 1, false);
  std::map<std::int64_t, std::int64_t> newNumber;
  std::int64_t number = 0;
  for (const std::string& line : lines) {
    const std::int64_t sep = cpos(line, separators, 0);
    if (sep < 0) continue;  // holds no atom
    if (++number > maxAtoms) break;
    const std::string_view name = trimText(std::string_view(line).substr(0, std::size_t(sep)));
    for (std::int64_t i = 1; i <= natom; ++i)
      if (!taken[std::size_t(i)] && chem(i) == name) {
        taken[std::size_t(i)] = true;
        newNumber[i] = number;
        break;
      }
  }
  std::int64_t kept = 0;
  for (std::int64_t k = 1; k <= latom; ++k) {
    const std::int64_t code = atomsid(k);
    const auto found = newNumber.find(atomlist(code));
    if (found == newNumber.end()) continue;
    ++kept;
    atomsid(kept) = code > 100000 ? designatorCode(found->second, symlist(code), tx(code) - 5,
                                                   ty(code) - 5, tz(code) - 5)
                                  : found->second;
    for (int j = 1; j <= 3; ++j) atoms(j, kept) = atoms(j, k);
  }
  latom = kept;

  std::string text;
  for (const std::string& line : lines) text += line + CR;
  f.atoms = text;
  translate = 0;
  if (!interpret(f)) before.restore();
}

}  // namespace Module1

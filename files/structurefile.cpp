#include "files/structurefile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "files/textlines.h"
#include "model/atomline.h"
#include "model/cell.h"
#include "model/designator.h"
#include "model/module1.h"
#include "model/plausible.h"
#include "model/scales.h"
#include "model/shell.h"
#include "model/symmetry.h"
#include "model/text.h"
#include "model/textutil.h"
#include "model/thermal.h"
#include "model/ui.h"

namespace Module1 {

namespace {

using kelvaro::format;
using kelvaro::plain;
using kelvaro::startsWithText;
using kelvaro::toInt;
using kelvaro::val;

const char* const coordMask = "\\ 0.00000;-0.00000;\\ 0.00000";
const char* const vectorMask = "\\ 0.00000000;-0.00000000;\\ 0.00000000";
const char* const firstOrder = "11 22 33 12 13 23 ";
const std::string msgUnsuitable =
    "The file does not appear to be a suitable format.\rTry using the Parameters command instead.";
constexpr std::uintmax_t maxFileSize = 64u << 20;
const char* const secondOrder = "11 22 33 23 13 12 ";
const char* const viewHeading = "Origin and rotation matrix";
const char* const axesHeading = "Ellipsoid radii and axes";
const char* const scaleHeading =
    "Scale factors (ellipsoid, overall, hydrogen, print, line, stereo)";

float number(const std::string& field);

// ---------------------------------------------------------------------------------------------
// Writing

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out += separator;
    out += parts[k];
  }
  return out;
}

/// A value in its column's mask where that reads back as the same value, otherwise in full, so
/// that a structure loaded back draws what it drew when it was saved.
std::string exact(float value, const char* mask) {
  std::string text = format(value, mask);
  if (!std::isfinite(value) || number(text) == value) return text;
  return plain(value);
}

std::string symmetryLine(std::int64_t n) {
  static const char letters[] = {' ', 'x', 'y', 'z'};
  std::vector<std::string> rows;
  for (std::int64_t i = 1; i <= 3; ++i) {
    std::string row = format(ts(i, n), ".0000") + " ";
    for (std::int64_t j = 1; j <= 3; ++j) {
      row += format(fs(j, i, n), "\\ 0;-0;\\ 0");
      row += letters[j];
      row += ' ';
    }
    rows.push_back(row);
  }
  return joined(rows, ",");
}

std::size_t characters(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

/// A text that must stay on its own line (title, space group, comment): line breaks become blanks,
/// so that the lines after it are read in their places.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

/// The name right-justified in six columns; a longer name is written whole, after a blank that
/// the atom line reading trims, so that it reads back unchanged and no name ends the atom lines.
std::string atomName(const std::string& name) {
  return characters(name) <= 6 ? aright(name, 6) : " " + name;
}

/// The comment after the coordinates, written so that the atom line reads it back unchanged: after
/// a bare comma when it reads back as the last field (it holds an "a" or a "c" and no comma),
/// otherwise after an empty fifth field, behind which the whole rest of the line is the comment.
std::string commentField(const std::string& comment) {
  if (comment.empty()) return {};
  const bool lastField = comment.find(',') == std::string::npos && cpos(comment, "ac", 0) >= 0;
  return (lastField ? "," : ", ,") + comment;
}

std::string atomLine(std::int64_t i) {
  std::string line = atomName(chem(i));
  for (std::int64_t j = 1; j <= 3; ++j) line += ", " + exact(pp(j, i), coordMask);
  return line + commentField(oneLine(other(i)));
}

std::string thermalLine(std::int64_t i) {
  std::string line;
  for (std::int64_t j = 1; j <= 6; ++j) line += exact(tp(j, i), coordMask) + ", ";
  return line + exact(tp(tpType, i), "0");
}

std::string bondLine(std::int64_t n) {
  std::vector<std::string> parts;
  for (std::int64_t k = 1; k <= 4; ++k) parts.push_back(exact(c(n, k), "###"));
  for (std::int64_t k = 5; k <= 7; ++k) parts.push_back(exact(c(n, k), "##.0000"));
  for (std::int64_t k = 8; k <= 9; ++k) parts.push_back(exact(c(n, k), "#"));
  return joined(parts, ", ");
}

/// An atom's ellipsoid as drawn: the three radii, then the three axes one after the other.
std::string axesLine(std::int64_t i) {
  std::vector<std::string> parts;
  for (std::int64_t k = 1; k <= 3; ++k) parts.push_back(plain(ev(k, i)));
  for (std::int64_t k = 1; k <= 3; ++k)
    for (std::int64_t j = 1; j <= 3; ++j) parts.push_back(plain(pa(j, k, i)));
  return joined(parts, ", ");
}

// ---------------------------------------------------------------------------------------------
// Reading

/// A line that holds nothing but blanks and tabs: a hand edit may leave one anywhere, and it holds
/// no value, so that every line after it is still read in its place.
bool blankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

/// The lines of the file, read section by section. Every section up to the scale factors is
/// written by Save: a file that ends before one of them was cut off, and the first section it
/// ends in is kept to be named.
class Lines {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  void section(const char* name) { section_ = name; }
  /// The next line as it stands, blank or not (the title and the line after it).
  std::string readAsIs() {
    if (next_ < lines_.size()) return lines_[next_++];
    endsEarly();
    return {};
  }
  /// Passes over blank lines; whether a line is left after them.
  bool filledAhead() {
    while (next_ < lines_.size() && blankLine(lines_[next_])) ++next_;
    return next_ < lines_.size();
  }
  /// The next line that is not blank; past the end an empty line, and the file counts as cut off.
  std::string read() {
    filledAhead();
    return readAsIs();
  }
  /// The file ended in the current section before what Save writes there.
  void endsEarly() {
    if (cutIn_.empty()) cutIn_ = section_;
  }
  const std::string& cutIn() const { return cutIn_; }
  /// The start of a message about the line last read: its number in the file and its section.
  std::string here(const std::string& section) const {
    return "Line " + std::to_string(next_) + ", in its " + section + ", ";
  }
  std::string here() const { return here(section_); }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string section_, cutIn_;
};

/// What a file held beyond the capacities of the model.
struct LeftOut {
  std::int64_t symmetry = 0, atoms = 0, codes = 0, bonds = 0, bondNumbers = 0;
};

std::string trimmed(std::string_view s) {
  std::size_t first = 0, last = s.size();
  while (first < last && (s[first] == ' ' || s[first] == '\t')) ++first;
  while (last > first && (s[last - 1] == ' ' || s[last - 1] == '\t')) --last;
  return std::string(s.substr(first, last - first));
}

/// The text after the first `n` characters (UTF-8 characters, not bytes).
std::string afterCharacters(const std::string& s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < s.size() && seen < n; ++seen) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(i);
}

/// A list line: a comma is appended, so every field ends at a comma and tabs never separate.
std::vector<std::string> listFields(const std::string& line) {
  std::vector<std::string> fields;
  std::string rest = line + ",";
  for (std::int64_t p = cpos(rest, ",\t", 0); p >= 0; p = cpos(rest, ",\t", 0)) {
    fields.push_back(rest.substr(0, static_cast<std::size_t>(p)));
    rest.erase(0, static_cast<std::size_t>(p) + 1);
  }
  return fields;
}

/// A field's number; one beyond the range of single precision is as unreadable as text and reads 0.
float number(const std::string& field) {
  return kelvaro::valSingle(field, kelvaro::PastSingle::zero);
}

/// Returns false when the order was not known and the first one assumed.
bool readCoefficientOrder(const std::string& heading) {
  const std::size_t open = heading.find('(');
  const std::size_t close = heading.find(')');
  std::string order;
  if (open != std::string::npos && close != std::string::npos && close > open)
    order = heading.substr(open + 1, close - open - 1);
  if (order == firstOrder || order == secondOrder) {
    aniso = order;
  } else if (order == "11, 22, 33, 12, 13, 23") {
    aniso = firstOrder;
  } else if (order == "11, 22, 33, 23, 13, 12") {
    aniso = secondOrder;
  } else {
    aniso = firstOrder;
    return false;
  }
  return true;
}

/// Why a line's fields cannot be used: the first value beyond single precision, named.
std::string valuesProblem(const std::vector<std::string>& fields, const std::string& what) {
  for (std::size_t k = 0; k < fields.size(); ++k)
    if (!finiteSingle(val(fields[k])))
      return "The " + what + " holds a value (" + trimmed(fields[k]) +
             ") that is not a number the program can hold.";
  return {};
}

std::string counted(std::int64_t n, const std::string& what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

/// Whether a line is a heading: it begins, after blanks, with a letter, where every value line
/// begins with a digit, a sign, a point, a comma or a blank.
bool headingLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const char ch = line[first];
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

/// A section whose lines run into the heading of the next one: fewer lines than it announced.
std::string headingProblem(const Lines& in, const std::string& line, const std::string& shortfall) {
  return in.here() + "is the heading \"" + trimmed(line) + "\": " + shortfall;
}

/// Whether a line is a count line, such as "10 atoms selected" or " bond types": a whole number,
/// left out for none, then the words (letter case ignored), blanks around them passed over.
bool countLine(const std::string& line, std::string_view words, std::string_view oneWords) {
  const std::string text = trimmed(line);
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  const std::string rest = trimmed(std::string_view(text).substr(digits));
  if (digits > 0 && rest.size() == text.size() - digits) return false;  // "2bond types"
  return kelvaro::sameText(rest, words) || kelvaro::sameText(rest, oneWords);
}

std::string countProblem(const Lines& in, const std::string& line, std::size_t held,
                         std::size_t needed) {
  const std::string n = std::to_string(needed);
  return in.here() + "holds " + counted(static_cast<std::int64_t>(held), "value") +
         (held < needed ? " where " + n + " are needed: " : " where " + n + " belong: ") +
         trimmed(line);
}

/// Why a field that should be a number is not, naming it and its line; empty when it is one.
/// Where `emptyReadsZero`, an empty field is the 0 that Save leaves out.
std::string notANumber(const Lines& in, const std::string& line, const std::string& field,
                       bool emptyReadsZero = false) {
  const std::string value = trimmed(field);
  if ((value.empty() && emptyReadsZero) || kelvaro::isNumber(value)) return {};
  return in.here() +
         (value.empty() ? std::string("holds an empty value") : "holds \"" + value + "\"") +
         " where a number is needed: " + trimmed(line);
}

/// The first of the first `count` fields of a line that is not a number, named; empty when
/// there is none.
std::string numberProblem(const Lines& in, const std::string& line,
                          const std::vector<std::string>& fields, std::size_t count,
                          bool emptyReadsZero = false) {
  for (std::size_t k = 0; k < count && k < fields.size(); ++k)
    if (std::string why = notANumber(in, line, fields[k], emptyReadsZero); !why.empty()) return why;
  return {};
}

/// The fields of a fixed line, every separator sought one past the previous one.
std::vector<std::string> splitFixed(const std::string& line) {
  std::vector<std::string> fields;
  std::int64_t start = 0;
  for (std::int64_t p = cpos(line, ",\t", 0); p >= 0; p = cpos(line, ",\t", start)) {
    fields.push_back(
        line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(p - start)));
    start = p + 1;
  }
  fields.push_back(line.substr(static_cast<std::size_t>(start)));
  return fields;
}

/// Whether a line is seven numbers separated by commas, as a thermal line is: no atom line that
/// Save writes is (its comment, when it has one, holds a letter or follows an empty field).
bool thermalValues(const std::string& line) {
  const std::vector<std::string> fields = splitFixed(line);
  return line.find(',') != std::string::npos && fields.size() == 7 &&
         std::all_of(fields.begin(), fields.end(),
                     [](const std::string& f) { return kelvaro::isNumber(trimmed(f)); });
}

/// The `needed` numbers of a fixed line (cell line, thermal line, origin, reference vector row).
/// Returns false, with `problem` saying why, for a line of fewer or more values or of a value
/// that is not a number. A separator at the end of the line (a comma or tab typed after the last
/// value) adds no value.
bool fixedValues(const Lines& in, const std::string& line, std::size_t needed,
                 std::vector<std::string>& values, std::string& problem) {
  values = splitFixed(line);
  while (values.size() > needed && blankLine(values.back())) values.pop_back();
  if (values.size() != needed) {
    problem = countProblem(in, line, values.size(), needed);
    return false;
  }
  problem = numberProblem(in, line, values, needed);
  return problem.empty();
}

/// The fields of a list line (codes, bond instruction, scale factors), of which the first
/// `needed` must be numbers. Returns false, with `problem` saying why, for a line of fewer fields
/// or of a value that is not a number; where `emptyReadsZero`, an empty field is the 0 that Save
/// leaves out.
bool listValues(const Lines& in, const std::string& line, std::size_t needed,
                std::vector<std::string>& fields, std::string& problem,
                bool emptyReadsZero = false) {
  fields = listFields(line);
  if (fields.size() < needed) {
    problem = countProblem(in, line, fields.size(), needed);
    return false;
  }
  problem = numberProblem(in, line, fields, needed, emptyReadsZero);
  return problem.empty();
}

void readThermalLine(const std::vector<std::string>& fields, std::int64_t i) {
  if (!(number(fields[0]) > 0)) {
    tp(1, i) = 0.2f;  // a sphere of 0.2 Å
    tp(tpType, i) = 7;
    return;
  }
  for (std::int64_t j = 1; j <= 7; ++j) tp(j, i) = number(fields[static_cast<std::size_t>(j - 1)]);
}

void readScaleLine(const std::vector<std::string>& fields) {
  scal2 = number(fields[0]);
  scal0 = number(fields[1]);
  scal4 = number(fields[2]);
  pf = number(fields[3]);
  scal3 = number(fields[4]);
  stereorotation = number(fields[5]);
  if (stereorotation == 0) stereorotation = defaultStereoRotation;
  if (!(scal2 > 0)) scal2 = defaultEllipsoidScale;
  if (!(scal0 > 0)) scal0 = defaultOverallScale;
  if (!(scal4 > 0)) scal4 = defaultHydrogenScale;
  if (!(pf > 0)) pf = defaultPictureFactor;
  if (!(scal3 > 0)) scal3 = defaultLineScale;
}

/// The frame products follow the reference vectors just read, so that distances from the drawing
/// plane are right before anything is drawn.
void deriveFrame() {
  for (std::int64_t i = 1; i <= 3; ++i)
    for (std::int64_t j = 1; j <= 3; ++j) {
      matrix1(i, j) = aa(i, j);
      matrix2(i, j) = refv(i, j);
      wrkv(i, j) = refv(i, j);
    }
  mm();
  for (std::int64_t i = 1; i <= 3; ++i)
    for (std::int64_t j = 1; j <= 3; ++j) aarev(i, j) = aawrk(i, j) = matrix3(i, j);
}

std::string leftOutMessage(const LeftOut& left) {
  std::vector<std::string> lines;
  auto add = [&](std::int64_t n, const std::string& what, const std::string& beyond) {
    if (n > 0) lines.push_back(counted(n, what) + beyond);
  };
  const auto first = [](std::int64_t capacity) {
    return " beyond the first " + std::to_string(capacity);
  };
  add(left.symmetry, "symmetry element", first(maxUsableSym));
  add(left.atoms, "atom", first(maxAtoms));
  add(left.codes, "selected atom", first(maxSelected));
  add(left.bonds, "bond instruction", first(maxBondInstr));
  add(left.bondNumbers, "bond instruction line", " with numbers beyond the ninth");
  if (lines.empty()) return {};
  std::string text = "The file holds more than the program can keep. Left out:";
  for (const std::string& l : lines) text += CR + l;
  return text;
}

/// What one reading found besides the structure: what it left out, whether it assumed the
/// coefficient order, and why it refuses the file (empty when it does not).
struct Outcome {
  LeftOut left;
  bool orderAssumed = false;
  std::string fewerThermalLines;  // said when the thermal lines stop before the last atom
  std::string problem;
};

// The sections of the body in file order. Blank lines are passed over throughout. Each reader
// that can refuse the file returns false, with out.problem saying why; a file cut off is told by
// `in` instead, and what was read past its end is not looked at.

/// Reads the heading of the next section, `section`. A value line in its place belongs to the
/// section before, `before`, which then holds more lines than it should.
bool readHeading(Lines& in, const char* section, const char* before, const char* heading,
                 Outcome& out) {
  in.section(section);
  const std::string line = in.read();
  if (!in.cutIn().empty() || headingLine(line)) return true;
  out.problem = in.here(before) + "holds values where the heading \"" + heading +
                "\" belongs: " + trimmed(line);
  return false;
}

bool readCellSection(Lines& in, Outcome& out) {
  in.section("cell parameters");
  const std::string line = in.read();
  if (!in.cutIn().empty()) return false;
  std::vector<std::string> cell;
  if (!fixedValues(in, line, 6, cell, out.problem)) return false;
  std::array<std::string, 6> cellTexts;
  std::copy(cell.begin(), cell.end(), cellTexts.begin());
  out.problem = cellProblem(cellTexts, CellSource::file);
  if (!out.problem.empty()) return false;
  for (std::size_t k = 0; k < 3; ++k) {
    a(static_cast<std::int64_t>(k) + 1) = number(cell[k]);
    a(static_cast<std::int64_t>(k) + 7) = number(cell[k + 3]);
  }
  unitcell();
  return true;
}

bool readSymmetrySection(Lines& in, Outcome& out) {
  in.section("symmetry matrices");
  // Recognised by its first word, as the other headings are: a symmetry line in its place would
  // be taken for it, and every element after it would move up a place.
  const std::string heading = in.read();
  if (!in.cutIn().empty()) return true;
  if (!startsWithText(trimmed(heading), "Symm")) {
    out.problem =
        in.here() + "is not the heading \"Symmetry matrices for space group\": " + trimmed(heading);
    return false;
  }
  sgroup = trimmed(afterCharacters(heading, 33));
  bool atomHeading = false;
  while (!atomHeading && in.filledAhead()) {
    const std::string line = in.read();
    atomHeading = startsWithText(line, "Atom");
    if (atomHeading) break;
    // Read as the Parameters window reads a typed line: what is no element is refused.
    std::string why;
    if (!readSymmetryLine(line, why)) {
      ++out.left.symmetry;
    } else if (!why.empty()) {
      out.problem = in.here() + "is not a symmetry element (" + why + "): " + trimmed(line);
      return false;
    }
  }
  if (!atomHeading) in.endsEarly();
  return true;
}

// Atom lines end at the thermal heading, or at the view heading for a structure without atoms
// (the whole heading: an atom may well be named "Origin"). Such a structure is saved with a
// single blank atom line, which holds no atom.
// `viewHeadingTaken` tells whether the view heading has been read already.
bool readAtomSection(Lines& in, Outcome& out, bool& viewHeadingTaken) {
  in.section("atom coordinates");
  std::string ender;
  bool ended = false;
  while (in.filledAhead()) {
    const std::string line = in.read();
    if (startsWithText(line, "Thermal") || startsWithText(line, viewHeading)) {
      ender = line;
      ended = true;
      break;
    }
    // Seven numbers are a thermal line, whose heading is missing: read as an atom, its first
    // value would be a name.
    if (thermalValues(line)) {
      out.problem = in.here() +
                    "holds thermal parameters where an atom line or the heading \"Thermal "
                    "parameters (11 22 33 12 13 23 ) and type\" belongs: " +
                    trimmed(line);
      return false;
    }
    // A coordinate that is no number would be drawn from its leading digits, or as 0.
    if (const std::string why = atomLineProblem(line); !why.empty()) {
      out.problem = in.here() + "cannot be read as an atom (" + why + "): " + trimmed(line);
      return false;
    }
    bool refused = false;
    const std::int64_t held = natom;
    positional(line, &refused);
    if (refused) ++out.left.atoms;
    if (natom > held) out.problem = atomValueProblem(natom, line);
    if (!out.problem.empty()) return false;
  }
  if (!ended) in.endsEarly();
  viewHeadingTaken = ended && startsWithText(ender, viewHeading);
  if (ended && !viewHeadingTaken)
    out.orderAssumed = !readCoefficientOrder(ender);
  else
    aniso = firstOrder;
  return true;
}

// Thermal lines: one per atom of the file, also for atoms left out, so that the lines after
// them are read in their places. They may stop early at the view heading: the remaining atoms
// keep their values.
bool readThermalSection(Lines& in, Outcome& out, bool& viewHeadingTaken) {
  in.section("thermal parameters");
  if (viewHeadingTaken) return true;
  const std::int64_t atomsInFile = natom + out.left.atoms;
  for (std::int64_t i = 1; i <= atomsInFile; ++i) {
    const std::string line = in.read();
    if (!in.cutIn().empty()) return true;
    if (startsWithText(trimmed(line), "Orig")) {
      viewHeadingTaken = true;
      // The lines are read in order, so an atom line added, or a thermal line deleted, gives
      // every later atom the values of the next one: the file is read as it stands, and said.
      out.fewerThermalLines = "The file holds " + counted(atomsInFile, "atom") + " and gives " +
                              counted(i - 1, "thermal line") +
                              ": they were given to the atoms in order, and the atoms after "
                              "them are drawn as spheres of 0.2 Å.";
      break;
    }
    if (headingLine(line)) {
      out.problem = headingProblem(in, line,
                                   "the file holds " + counted(atomsInFile, "atom") +
                                       " and gives " + counted(i - 1, "thermal line") + ".");
      return false;
    }
    std::vector<std::string> values;
    if (!fixedValues(in, line, 7, values, out.problem)) return false;
    if (!isThermalType(values[6])) {
      out.problem = in.here() + "holds the type \"" + trimmed(values[6]) +
                    "\" where a whole number from 0 to 9 is needed: " + trimmed(line);
      return false;
    }
    if (i > natom) continue;
    out.problem = valuesProblem(values, "thermal line of atom " + chem(i));
    if (!out.problem.empty()) return false;
    readThermalLine(values, i);
  }
  return true;
}

bool readViewSection(Lines& in, Outcome& out, bool viewHeadingTaken) {
  if (!viewHeadingTaken &&
      !readHeading(in, "origin and rotation matrix", "thermal parameters", viewHeading, out))
    return false;
  in.section("origin and rotation matrix");

  const std::string originLine = in.read();
  std::vector<std::string> values;
  if (splitFixed(originLine).size() < 3) {  // fewer than two separators
    atomcoord(designatorCode(1), orgn);
  } else {
    if (!fixedValues(in, originLine, 3, values, out.problem)) return false;
    for (std::size_t k = 0; k < 3; ++k) orgn(static_cast<std::int64_t>(k) + 1) = number(values[k]);
  }
  originPending = false;
  for (std::int64_t k = 1; k <= 3; ++k) {
    const std::string line = in.read();
    if (!in.cutIn().empty()) return true;
    if (!fixedValues(in, line, 3, values, out.problem)) return false;
    for (std::int64_t j = 1; j <= 3; ++j)
      refv(k, j) = number(values[static_cast<std::size_t>(j - 1)]);
  }
  deriveFrame();
  therm();
  return true;
}

/// The count line of a section, such as "10 atoms selected", into `count` (0 for none, and for a
/// file cut off here, which `in` tells). Returns false, naming the line in `out`, for a line that
/// is no such count: a line of the section, or of another, in its place.
bool readCount(Lines& in, Outcome& out, const char* section, const char* words,
               const char* oneWords, const char* example, std::int64_t& count) {
  in.section(section);
  count = 0;
  const std::string line = in.read();
  if (!in.cutIn().empty()) return true;
  if (!countLine(line, words, oneWords)) {
    out.problem = in.here() + "is not a count such as \"" + example + "\": " + trimmed(line);
    return false;
  }
  count = std::max<std::int64_t>(toInt(val(line)), 0);
  return true;
}

bool readSelectedSection(Lines& in, Outcome& out) {
  std::int64_t count = 0;
  if (!readCount(in, out, "selected atoms", "atoms selected", "atom selected", "10 atoms selected",
                 count))
    return false;
  latom = 0;
  if (count < 1) return true;
  const std::string line = in.read();
  if (!in.cutIn().empty()) return true;
  if (headingLine(line)) {
    out.problem = headingProblem(
        in, line, "the file announces " + counted(count, "selected atom") + " and gives none.");
    return false;
  }
  const std::int64_t limit = std::min(count, maxSelected);
  std::int64_t read = 0;
  for (const std::string& field : listFields(line)) {
    if (read >= count) break;
    out.problem = notANumber(in, line, field);
    if (!out.problem.empty()) return false;
    const std::int64_t code = toInt(val(field));
    // A code that names no atom or element of this file is dropped.
    if (!validCode(code)) continue;
    ++read;
    if (latom >= limit) {
      ++out.left.codes;
      continue;
    }
    ++latom;
    atomsid(latom) = code;
    kelvaro::Vec3 p;
    atomcoord(code, p);
    for (std::int64_t j = 1; j <= 3; ++j) atoms(j, latom) = p(j);
  }
  return true;
}

bool readStyleSection(Lines& in, Outcome& out) {
  if (!readHeading(in, "atom colors and kinds", "selected atoms", "Atom color and kind", out))
    return false;
  const std::string line = in.read();
  if (!in.cutIn().empty()) return true;
  std::int64_t m = 0;
  for (const std::string& field : listFields(line)) {
    if (++m > maxAtoms) break;
    out.problem = notANumber(in, line, field);
    if (!out.problem.empty()) return false;
    kind(m) = number(field);
  }
  for (std::int64_t i = 1; i <= natom; ++i)
    if (kind(i) == 0) kind(i) = 14;
  return true;
}

bool readBondSection(Lines& in, Outcome& out) {
  std::int64_t listed = 0;
  if (!readCount(in, out, "bond types", "bond types", "bond type", "2 bond types", listed))
    return false;
  nc = std::min(listed, maxBondInstr);
  out.left.bonds = listed - nc;
  for (std::int64_t n = 1; n <= listed; ++n) {
    const std::string line = in.read();
    if (!in.cutIn().empty()) return true;
    if (headingLine(line)) {
      out.problem =
          headingProblem(in, line,
                         "the file announces " + counted(listed, "bond type") + " and gives " +
                             (n > 1 ? std::to_string(n - 1) : "none") + ".");
      return false;
    }
    std::vector<std::string> fields;
    constexpr auto needed = static_cast<std::size_t>(cColumns);
    if (!listValues(in, line, needed, fields, out.problem, true)) return false;
    if (n > nc) continue;
    if (fields.size() > needed) ++out.left.bondNumbers;
    for (std::int64_t k = 1; k <= cColumns; ++k)
      c(n, k) = number(fields[static_cast<std::size_t>(k - 1)]);
  }
  return true;
}

bool readScaleSection(Lines& in, Outcome& out) {
  if (!readHeading(in, "scale factors", "bond types", scaleHeading, out)) return false;
  const std::string line = in.read();
  if (!in.cutIn().empty()) return true;
  std::vector<std::string> fields;
  if (!listValues(in, line, 6, fields, out.problem)) return false;
  readScaleLine(fields);
  return true;
}

/// Reads everything after the first two lines into the model.
void readBody(Lines& in, Outcome& out) {
  if (!readCellSection(in, out)) return;
  if (!readSymmetrySection(in, out)) return;
  bool viewHeadingTaken = false;
  if (!readAtomSection(in, out, viewHeadingTaken)) return;
  if (!readThermalSection(in, out, viewHeadingTaken)) return;
  if (!readViewSection(in, out, viewHeadingTaken)) return;
  if (!readSelectedSection(in, out)) return;
  if (!readStyleSection(in, out)) return;
  if (!readBondSection(in, out)) return;
  readScaleSection(in, out);
}

/// Three axes, axis k holding its fractional components (k and the components from 1).
using Axes = Arr2<double, 3, 3>;

/// The dot product of axes k of `u` and l of `v` in the cell's metric.
double metricDot(const Axes& u, std::int64_t k, const Axes& v, std::int64_t l) {
  double sum = 0;
  for (std::int64_t p = 1; p <= 3; ++p)
    for (std::int64_t q = 1; q <= 3; ++q) sum += u(k, p) * double(aa(p, q)) * v(l, q);
  return sum;
}

/// Whether saved axes describe atom i's ellipsoid as just worked out: axes of unit length at right
/// angles in this cell, each at right angles to every worked-out axis of another radius.
bool sameEllipsoid(std::int64_t i, const Axes& saved) {
  constexpr double tolerance = 1e-3;
  Axes worked;
  for (std::int64_t k = 1; k <= 3; ++k)
    for (std::int64_t j = 1; j <= 3; ++j) worked(k, j) = pa(j, k, i);
  for (std::int64_t k = 1; k <= 3; ++k)
    for (std::int64_t l = 1; l <= 3; ++l) {
      if (std::fabs(metricDot(saved, k, saved, l) - (k == l ? 1.0 : 0.0)) > tolerance) return false;
      const double rk = ev(k, i), rl = ev(l, i);
      const bool sameRadius =
          std::fabs(rk - rl) <= tolerance * std::max(std::fabs(rk), std::fabs(rl));
      if (!sameRadius && std::fabs(metricDot(saved, k, worked, l)) > tolerance) return false;
    }
  return true;
}

/// The ellipsoids as they were drawn when the file was saved. The thermal values leave the axes
/// of a sphere, and the turn of an ellipsoid with two equal radii about its unique axis, to the
/// view at the moment they were worked out, which the file does not otherwise keep. A saved
/// ellipsoid is taken only where it is the one just worked out from the thermal values, up to
/// those free axes; so a file changed by hand since, or written before the section existed,
/// draws what its values give.
void readSavedEllipsoids(Lines& in) {
  // Files written before the section end with the scale factors.
  if (!in.filledAhead() || !startsWithText(in.read(), axesHeading)) return;
  for (std::int64_t i = 1; i <= natom && in.filledAhead(); ++i) {
    const std::vector<std::string> fields = listFields(in.read());
    if (fields.size() < 12) continue;
    const auto field = [&](std::int64_t n) {
      return number(fields[static_cast<std::size_t>(n - 1)]);
    };
    // Where two radii are equal they are measured along axes built from the view, so the same
    // values worked out under another view can differ in their last digits.
    constexpr double radiusTolerance = 1e-5;
    bool sameRadii = true;
    for (std::int64_t k = 1; k <= 3; ++k) {
      const double written = field(k), worked = ev(k, i);
      sameRadii =
          sameRadii && std::fabs(written - worked) <=
                           radiusTolerance * std::max(std::fabs(written), std::fabs(worked));
    }
    Axes saved;
    for (std::int64_t k = 1; k <= 3; ++k)
      for (std::int64_t j = 1; j <= 3; ++j) saved(k, j) = field(3 * k + j);
    if (!sameRadii || !sameEllipsoid(i, saved)) continue;
    for (std::int64_t k = 1; k <= 3; ++k) {
      ev(k, i) = static_cast<float>(field(k));
      for (std::int64_t j = 1; j <= 3; ++j) pa(j, k, i) = static_cast<float>(saved(k, j));
    }
  }
}

}  // namespace

std::string structureText() {
  std::vector<std::string> lines;
  lines.push_back(oneLine(header));
  lines.push_back("Cell parameters");
  lines.push_back(plain(a(1)) + ", " + plain(a(2)) + ", " + plain(a(3)) + ", " + plain(a(7)) +
                  ", " + plain(a(8)) + ", " + plain(a(9)));
  lines.push_back("Symmetry matrices for space group " + oneLine(sgroup));
  for (std::int64_t n = 1; n <= nsym; ++n) lines.push_back(symmetryLine(n));
  lines.push_back("Atom coordinates (x,y,z,name)");
  if (natom < 1) lines.push_back(" ");
  for (std::int64_t i = 1; i <= natom; ++i) lines.push_back(atomLine(i));
  if (natom >= 1) {
    // The order the ellipsoids were computed with: any text but the second reads as the first.
    lines.push_back(std::string("Thermal parameters (") +
                    (kelvaro::sameText(aniso, secondOrder) ? secondOrder : firstOrder) +
                    ") and type");
    for (std::int64_t i = 1; i <= natom; ++i) lines.push_back(thermalLine(i));
  }
  lines.push_back(viewHeading);
  lines.push_back(exact(orgn(1), coordMask) + ", " + exact(orgn(2), coordMask) + ", " +
                  exact(orgn(3), coordMask));
  for (std::int64_t k = 1; k <= 3; ++k)
    lines.push_back(exact(refv(k, 1), vectorMask) + ", " + exact(refv(k, 2), vectorMask) + ", " +
                    exact(refv(k, 3), vectorMask));
  lines.push_back(format(double(latom), "###") + " atoms selected");
  if (latom >= 1) {
    std::vector<std::string> codes;
    for (std::int64_t i = 1; i <= latom; ++i)
      codes.push_back(format(double(atomsid(i)), "00000000"));
    lines.push_back(joined(codes, ", "));
  }
  lines.push_back("Atom color and kind");
  std::vector<std::string> styles;
  for (std::int64_t i = 1; i <= natom; ++i) styles.push_back(plain(kind(i)));
  lines.push_back(natom >= 1 ? joined(styles, ", ") : "0");
  lines.push_back(format(double(nc), "##") + " bond types");
  for (std::int64_t n = 1; n <= nc; ++n) lines.push_back(bondLine(n));
  lines.push_back(scaleHeading);
  lines.push_back(exact(scal2, "#.000") + ", " + exact(scal0, "#.000") + ", " +
                  exact(scal4, "#.000") + ", " + exact(pf, "#.0") + ", " + exact(scal3, "#.#") +
                  ", " + plain(stereorotation));
  // After everything a reader of earlier files reads: the ellipsoids as drawn, whose axes the
  // thermal values leave to the view of the moment they were worked out.
  if (natom >= 1) {
    lines.push_back(axesHeading);
    for (std::int64_t i = 1; i <= natom; ++i) lines.push_back(axesLine(i));
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool writeStructureFile(const std::string& path) {
  if (kelvaro::writeFileReplacing(path, structureText())) return true;
  kelvaro::ui().message("The structure could not be saved to" + CR + path);
  return false;
}

void save() {
  std::string proposal = filename.empty() ? std::string("MyZORVEL") : filename;
  for (const char* old : {".cif", ".txt"}) {
    const std::size_t at = kelvaro::lower(proposal).find(old);
    if (at != std::string::npos) proposal.replace(at, 4, ".zrv");
  }
  filename = proposal;
  const std::optional<std::string> chosen = kelvaro::ui().chooseSaveFile(proposal);
  if (!chosen) return;
  filename = std::filesystem::path(*chosen).filename().string();
  if (writeStructureFile(*chosen)) kelvaro::ui().fileUsed(*chosen);
}

bool openText(std::string_view bytes, const std::string& name) {
  Lines in(kelvaro::splitLines(bytes));
  const std::string title = in.readAsIs();
  if (!kelvaro::sameText(in.readAsIs(), "Cell parameters")) {
    kelvaro::ui().message(msgUnsuitable);
    return false;
  }
  // Read over the structure in memory, which comes back whole when the file is refused.
  const StructureCopy before;
  filename = name;
  emptyStructure();
  header = trimmed(title);

  Outcome outcome;
  readBody(in, outcome);
  if (!outcome.problem.empty() || !in.cutIn().empty()) {
    before.restore();
    // Past the end every line reads empty: what the readers made of that follows from the cut.
    const std::string why =
        in.cutIn().empty() ? outcome.problem : "The file ends early, in its " + in.cutIn() + ".";
    kelvaro::ui().message("The file was not loaded." + CR + why);
    return false;
  }
  readSavedEllipsoids(in);
  if (outcome.orderAssumed)
    kelvaro::ui().message("Anisotropic values assumed to be in 11 22 33 12 13 23 order.");
  if (!outcome.fewerThermalLines.empty()) kelvaro::ui().message(outcome.fewerThermalLines);
  if (const std::string text = leftOutMessage(outcome.left); !text.empty())
    kelvaro::ui().message(text);

  showbuttons();
  kelvaro::Ui& shell = kelvaro::ui();
  shell.pressInventory();
  if (graphopen) shell.refreshGraph();
  if (keyopen) shell.refreshKey();
  if (orientopen) shell.refreshOrient();
  return true;
}

void open(const std::string& path) {
  if (path.empty()) return;
  // A structure file at full capacity holds some hundred kilobytes; a far larger file is some
  // other kind of file and is not read into memory.
  std::string bytes;
  switch (kelvaro::readFile(path, bytes, maxFileSize)) {
    case kelvaro::ReadOutcome::read:
      break;
    case kelvaro::ReadOutcome::tooLarge:
      kelvaro::ui().message(msgUnsuitable);
      return;
    case kelvaro::ReadOutcome::unreadable:
      kelvaro::ui().message("The file could not be read:" + CR + path);
      return;
  }
  if (openText(bytes, std::filesystem::path(path).filename().string()))
    kelvaro::ui().fileUsed(path);
}

}  // namespace Module1

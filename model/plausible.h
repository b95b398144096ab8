#pragma once
// What a structure can hold: the checks that Load, the CIF import and Interpret of the typed
// fields share, so that an impossible number is refused with one message naming it instead of
// being drawn as nothing. And a copy of the structure in memory, to give it back when a reading
// that has begun to fill the model is refused.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/module1.h"

namespace Module1 {

/// The largest cell edge taken, in ångströms.
inline constexpr double maxCellEdge = 10000;

/// How a cell value of 0 reads: typed fields (and an empty model) leave 0 to the cell's defaults
/// (10 Å, 90 degrees); a file never writes 0 for a value it gives.
enum class CellSource { typed, file };

/// Why the six cell values (a, b, c, alpha, beta, gamma as texts; an empty text gives none, the
/// default) cannot be a cell, naming the first impossible value; empty when they can. Each given
/// value must be a number (kelvaro::isNumber), an edge above 0 and at most 10000 Å, an angle
/// between 0 and 180 degrees, and the three angles must leave the cell a volume.
std::string cellProblem(const std::array<std::string, 6>& values, CellSource source);

/// The number a cell field holds: the leading number of the text trimmed of white space and line
/// breaks. The check above and the model's cell read each field by this one reading.
double cellValue(std::string_view text);

/// Whether a value is a finite number that single precision holds.
bool finiteSingle(double value);

/// Why atom n's coordinates or thermal values cannot be used (a value beyond single precision,
/// which the reading saturated, or not a number), naming the atom and the value; empty when they
/// can. `line` is the text the atom was read from, quoted in the message when given.
std::string atomValueProblem(std::int64_t n, const std::string& line = {});

/// Everything Load, an import or Interpret may replace: the structure, its view and selection,
/// its bonds and scale factors, its file name and imported thermal rows.
class StructureCopy {
 public:
  StructureCopy();
  /// Puts the structure back as it was when the copy was made.
  void restore() const;

 private:
  struct State;
  std::shared_ptr<const State> state_;
};

}  // namespace Module1

/*
 * Reads the run fields through kelvaro's numeric reading and brings both ends of a run to atoms
 * that exist. normaliseCodeRun compares the ends by the atom each code names but keeps the codes
 * themselves, while normaliseAtomRun turns codes into atom numbers first.
 */
#include "model/runfields.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "model/designator.h"
#include "model/module1.h"
#include "model/text.h"

namespace Module1 {

namespace {

/// A negative end names no atom; it is taken as an empty field.
std::int64_t notNegative(std::int64_t v) { return std::max<std::int64_t>(v, 0); }

}  // namespace

std::int64_t readRunValue(std::string_view text) { return kelvaro::toInt(kelvaro::val(text)); }

float readSingle(std::string_view text) {
  return kelvaro::valSingle(text, kelvaro::PastSingle::saturate);
}

void normaliseCodeRun(std::int64_t& first, std::int64_t& last) {
  first = notNegative(first);
  last = notNegative(last);
  // The ends are ordered by atom, not by code value.
  if (atomlist(last) < atomlist(first)) std::swap(first, last);
  if (first == 0) first = 1;
  // With natom 5, ends of 0 and 9 become 1 and 5.
  if (atomlist(first) > natom) first = natom;
  // With no atoms, the line above sets first to 0, and this sets it back to 1.
  if (natom == 0) first = 1;
  if (last == 0) last = first;
  if (atomlist(last) > natom) last = natom;
  if (natom == 0) last = 1;
}

void normaliseAtomRun(std::int64_t& first, std::int64_t& last) {
  first = notNegative(atomlist(first));
  last = notNegative(atomlist(last));
  if (last < first) std::swap(first, last);
  if (first == 0) first = 1;
  if (first > natom) first = natom;
  if (last == 0) last = first;
  if (last > natom) last = natom;
}

}  // namespace Module1

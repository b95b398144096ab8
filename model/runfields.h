#pragma once
// The atom runs and the distance typed into the run dialogs: reading the fields and bringing the
// runs to atoms that exist, before a command expands or searches them.

#include <cstdint>
#include <string_view>

namespace Module1 {

/// A run field as an integer: its leading numeric part cut toward zero; a value past the range of
/// a 64-bit integer saturates, and an empty or unreadable field reads 0.
std::int64_t readRunValue(std::string_view text);

/// A field as a Single (a distance in Å, a fractional coordinate): the leading numeric part,
/// saturated at the largest Single; an empty or unreadable field reads 0.
float readSingle(std::string_view text);

/// An origin-run of designator codes (or plain atom numbers): the two ends are exchanged when the
/// last names an earlier atom; a first end of 0 or less becomes atom 1, a last end of 0 or less
/// becomes the first; an end past the parameter list becomes its last atom as a plain number.
void normaliseCodeRun(std::int64_t& first, std::int64_t& last);

/// A target-run of atom numbers (a designator code counts as its atom): exchanged when out of
/// order, a first end of 0 or less becomes 1, a last end of 0 or less becomes the first, and both
/// are held to the parameter list.
void normaliseAtomRun(std::int64_t& first, std::int64_t& last);

}  // namespace Module1

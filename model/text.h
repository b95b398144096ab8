#pragma once
// Number formatting and lenient number reading, the same in every locale, and the program's
// case-insensitive text equality.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvaro {

/// Formats a number with a mask: "0" a digit always shown, "#" a digit shown only where the value
/// has one, "." the decimal point, a backslash shows the next character, other characters stand
/// for themselves, ";" separates the masks for positive, negative and zero values. All digits
/// before the point are shown even when the mask has fewer places; the value is rounded (half away
/// from zero) to the decimals the mask shows. The point is always ".".
/// Examples: 1.5382 "#.000" -> "1.538"; 0.85 "#.000" -> ".850"; 1 "#.#" -> "1."; 0 "##" -> "";
/// 155501 "00000000" -> "00155501"; -0.5 ".0000" -> "-.5000".
std::string format(double value, std::string_view mask);

/// The plain short number form of a single-precision value: the shortest decimal text that reads
/// back as the same float, with a point and no trailing zeros and no exponent below 1e15
/// (1.5382 -> "1.5382", 90 -> "90", 0.0001 -> "0.0001").
std::string plain(float value);

/// Lenient reading: leading blanks and tabs skipped, the leading numeric part (sign, digits, point,
/// exponent) taken and the rest ignored; an empty or unreadable field reads 0. Always base 10, so
/// "00155501" is 155501 and "0.1234(5)" is 0.1234; no "inf", "nan" or hexadecimal.
double val(std::string_view text);

/// Whether a value's text is one number, as every reader of structure values (typed, saved or
/// imported) takes it: an optional sign, digits with an optional decimal point, an optional
/// exponent, and optionally a standard uncertainty in brackets, which is not read ("10.234(3)");
/// blanks and tabs at either end are passed over. A malformed uncertainty does not change the
/// number before it. Not "", "abc", "0.3x", "9,3" (a decimal comma) or "1/4".
bool isNumber(std::string_view text);

/// The value of a simple fraction p/q: an optional sign, digits, a stroke and digits ("1/4",
/// "-3/4"), with blanks and tabs at either end passed over; nothing for any other text or a
/// denominator of 0.
std::optional<double> fractionValue(std::string_view text);

/// What a reading makes of a number past the range of a Single (beyond about 3.4e38 in size).
/// The caller chooses by the kind of field:
/// - `zero` where such a number is as unusable as text: sizes and factors of what is drawn (the
///   Adjust window's factors, a bond's radius), where 0 means the default or the thinnest, and
///   values read from a structure file, whose lines holding one are refused before they are used;
/// - `saturate` where the largest Single says what was meant: limits (distance limits of the run
///   dialogs and of bond instructions, a bond's number of lines, which is then capped), and the
///   structure values typed in the Parameters window, which the checks that follow refuse by name.
enum class PastSingle { zero, saturate };

/// val() as a Single, with the caller's policy for a number past the Single range.
float valSingle(std::string_view text, PastSingle past);

/// Converts to a 64-bit integer by truncation toward zero, saturating at the type's limits
/// (NaN gives 0) instead of overflowing.
std::int64_t toInt(double value);

/// Lower-case copy (ASCII letters only).
std::string lower(std::string_view text);
/// Text equality ignoring letter case.
bool sameText(std::string_view x, std::string_view y);
/// Whether `text` begins with `prefix`, ignoring letter case.
bool startsWithText(std::string_view text, std::string_view prefix);

}  // namespace kelvaro

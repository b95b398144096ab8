/*
 * Formats numbers through masks of '0', '#', '.' and literal characters, in up to three ';'
 * sections for positive, negative and zero values, and reads numbers back from text. format splits
 * the mask and tokenizes the positive section to learn its decimal places. It rounds once to
 * decide whether the value counts as zero, then passes the chosen section to formatSection, which
 * rounds again and lays the digits into the placeholders. The readers never throw: unreadable or
 * out-of-range text becomes 0 or a limit.
 */
#include "model/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvaro {
namespace {

enum class Tok { Zero, Hash, Point, Literal };
struct Token {
  Tok kind;
  char ch;
};

// A backslash and the character it escapes are copied together, so an escaped ';' stays in its
// section and tokenize still sees the escape; the result always holds at least one section.
std::vector<std::string> splitSections(std::string_view mask) {
  std::vector<std::string> sections(1);
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '\\' && i + 1 < mask.size()) {
      sections.back() += mask[i];
      sections.back() += mask[++i];
    } else if (mask[i] == ';') {
      sections.emplace_back();
    } else {
      sections.back() += mask[i];
    }
  }
  return sections;
}

// Only the first '.' is the decimal point; later ones print as literals. Text in double quotes is
// literal, and a quote left open runs to the end of the section.
std::vector<Token> tokenize(std::string_view section) {
  std::vector<Token> tokens;
  bool seenPoint = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    char ch = section[i];
    if (ch == '\\' && i + 1 < section.size()) {
      tokens.push_back({Tok::Literal, section[++i]});
    } else if (ch == '"') {
      while (++i < section.size() && section[i] != '"')
        tokens.push_back({Tok::Literal, section[i]});
    } else if (ch == '0') {
      tokens.push_back({Tok::Zero, ch});
    } else if (ch == '#') {
      tokens.push_back({Tok::Hash, ch});
    } else if (ch == '.' && !seenPoint) {
      seenPoint = true;
      tokens.push_back({Tok::Point, ch});
    } else {
      tokens.push_back({Tok::Literal, ch});
    }
  }
  return tokens;
}

// Counts the placeholders after the point: '0.0000' gives 4, '########' gives 0.
int decimalsOf(const std::vector<Token>& tokens) {
  int n = 0;
  bool after = false;
  for (const Token& t : tokens) {
    if (t.kind == Tok::Point)
      after = true;
    else if (after && (t.kind == Tok::Zero || t.kind == Tok::Hash))
      ++n;
  }
  return n;
}

// Digits of |value| rounded half away from zero to `decimals` places: integer part and fraction.
void roundedDigits(double value, int decimals, std::string& intDigits, std::string& fracDigits) {
  double mag = std::fabs(value);
  // Worked case: 0.125 at 2 places scales to 12.5, rounds to 13, is padded to "013" and splits
  // into "0" and "13".
  long double scaled = static_cast<long double>(mag) * std::pow(10.0L, decimals);
  if (std::isfinite(static_cast<double>(scaled)) && scaled < 1e18L) {
    auto whole = static_cast<unsigned long long>(std::floor(scaled + 0.5L));
    std::string all = std::to_string(whole);
    if (static_cast<int>(all.size()) <= decimals) all.insert(0, decimals + 1 - all.size(), '0');
    intDigits = all.substr(0, all.size() - decimals);
    fracDigits = all.substr(all.size() - decimals);
    return;
  }
  if (!std::isfinite(mag)) {
    intDigits = std::isnan(mag) ? "NaN" : "Inf";
    fracDigits.assign(decimals, '0');
    return;
  }
  // Very large values: the C library's own formatting would follow the locale's decimal point.
  char buf[512];
  const auto written =
      std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::fixed, decimals);
  std::string all(buf, written.ptr);
  std::size_t point = all.find('.');
  intDigits = all.substr(0, point);
  fracDigits = point == std::string::npos ? std::string() : all.substr(point + 1);
}

bool isZeroDigits(const std::string& intDigits, const std::string& fracDigits) {
  for (char ch : intDigits)
    if (ch != '0') return false;
  for (char ch : fracDigits)
    if (ch != '0') return false;
  return true;
}

// Ignores the sign of value, since roundedDigits takes its magnitude; format supplies any minus.
std::string formatSection(double value, const std::vector<Token>& tokens) {
  const int decimals = decimalsOf(tokens);
  std::string intDigits, fracDigits;
  roundedDigits(value, decimals, intDigits, fracDigits);

  // Trailing fraction zeros are trimmed only down to the number of '0' decimals, so 1.50 under
  // '0.0#' keeps "5" and prints 1.5.
  int intZeros = 0, fracZeros = 0;
  bool after = false;
  for (const Token& t : tokens) {
    if (t.kind == Tok::Point)
      after = true;
    else if (t.kind == Tok::Zero)
      (after ? fracZeros : intZeros)++;
  }
  // Optional "#" decimals drop their trailing zeros.
  while (static_cast<int>(fracDigits.size()) > fracZeros && !fracDigits.empty() &&
         fracDigits.back() == '0')
    fracDigits.pop_back();
  // "#" places show no leading zero; "0" places pad.
  if (intDigits == "0") intDigits.clear();
  // '0' integer places pad on the left: 0.5 prints as '.50' under '#.00' but as '0.50' under
  // '0.00'.
  if (static_cast<int>(intDigits.size()) < intZeros)
    intDigits.insert(0, intZeros - intDigits.size(), '0');

  std::string out;
  bool intDone = false;
  after = false;
  std::size_t fracPos = 0;
  // The integer digits go out whole at the first integer placeholder or at the point. Later
  // integer placeholders therefore print nothing, and a literal placed between them follows all
  // the digits.
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Tok::Literal:
        out += t.ch;
        break;
      case Tok::Point:
        if (!intDone) {
          out += intDigits;
          intDone = true;
        }
        after = true;
        out += '.';
        break;
      case Tok::Zero:
      case Tok::Hash:
        if (!after) {
          if (!intDone) {
            out += intDigits;
            intDone = true;
          }
        } else if (fracPos < fracDigits.size()) {
          out += fracDigits[fracPos++];
        }
        break;
    }
  }
  // A mask with no placeholder and no point gets the digits in front: 5 under 'x' gives '5x'.
  if (!intDone) out.insert(0, intDigits);
  return out;
}

}  // namespace

std::string format(double value, std::string_view mask) {
  std::vector<std::string> sections = splitSections(mask);
  std::vector<Token> positive = tokenize(sections[0]);
  std::string intDigits, fracDigits;
  roundedDigits(value, decimalsOf(positive), intDigits, fracDigits);
  const bool zero = isZeroDigits(intDigits, fracDigits);
  if (zero && sections.size() >= 3) return formatSection(0.0, tokenize(sections[2]));
  // A negative section formats the magnitude, and its literals carry the sign: -1.5 under that
  // mask prints '-1.5000'.
  if (value < 0 && sections.size() >= 2 && !sections[1].empty())
    return formatSection(-value, tokenize(sections[1]));
  std::string out = formatSection(value, positive);
  // With a single section, a minus is prefixed only when the rounded value is not zero.
  if (value < 0 && !zero) out.insert(0, "-");
  return out;
}

std::string plain(float value) {
  if (value == 0.0f) return "0";
  // Ordinary decimal text ("0.0001", not "1e-04"); exponents only where a fixed text would run
  // to dozens of digits.
  char buf[128];
  // From magnitude 1e15 on, the shortest form is used, which may carry an exponent; negative zero
  // has already printed "0" above.
  const bool ordinary = std::fabs(value) < 1e15f;
  auto result = ordinary ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

double val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t start = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
    // The sign is taken here because from_chars does not accept a leading '+'.
    start = i;
  }
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  // Text with no digit before any exponent, such as "." or "abc", reads as 0. Anything after the
  // number is ignored, so "1e" reads as 1 and "2.5kg" as 2.5.
  if (digits == 0) return 0.0;
  std::size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t expStart = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > expStart) end = j;
  }
  double result = 0.0;
  auto r =
      std::from_chars(text.data() + start, text.data() + end, result, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large reads as the largest finite value; too small as zero.
    bool tiny = false;
    // A non-zero mantissa digit together with a negative exponent means the value underflowed:
    // "1e-400" reads as 0, while "1e400" reads as the largest double.
    for (std::size_t k = start; k < end && text[k] != 'e' && text[k] != 'E'; ++k)
      if (text[k] >= '1' && text[k] <= '9') {
        tiny = true;
        break;
      }
    std::size_t e = text.find_first_of("eE", start);
    tiny = tiny && e != std::string_view::npos && e < end && text.substr(e + 1, 1) == "-";
    result = tiny ? 0.0 : std::numeric_limits<double>::max();
  } else if (r.ec != std::errc()) {
    return 0.0;
  }
  return negative ? -result : result;
}

namespace {

std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool allDigits(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

}  // namespace

bool isNumber(std::string_view text) {
  const std::string_view s = withoutBlanks(text);
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  auto digits = [&s, &i] {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // A '(' may follow the number, as in a standard uncertainty '0.1234(5)', and what follows it is
  // not checked; "." and "1e" are rejected.
  return i == s.size() || s[i] == '(';
}

std::optional<double> fractionValue(std::string_view text) {
  std::string_view s = withoutBlanks(text);
  const std::size_t slash = s.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::size_t from = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  const std::string_view p = s.substr(from, slash - std::min(from, slash)), q = s.substr(slash + 1);
  // Numerator and denominator must both be plain unsigned digits: "-1/3" gives -1/3, while
  // "1.5/2", "1/-3" and "1/0" give nullopt.
  if (slash < from || !allDigits(p) || !allDigits(q)) return std::nullopt;
  const double denominator = val(q);
  if (denominator == 0) return std::nullopt;
  const double value = val(p) / denominator;
  return s[0] == '-' ? -value : value;
}

float valSingle(std::string_view text, PastSingle past) {
  const double v = val(text);
  if (std::isnan(v)) return 0.0f;
  // Magnitudes past the largest float become 0 or the signed largest float, as past chooses.
  if (std::fabs(v) <= double(std::numeric_limits<float>::max())) return static_cast<float>(v);
  if (past == PastSingle::zero) return 0.0f;
  return v > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
}

std::int64_t toInt(double value) {
  if (std::isnan(value)) return 0;
  // 9223372036854775807.0 rounds to 2^63 as a double, so this test catches every value the cast
  // could not hold.
  if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  // Truncates toward zero: 2.9 gives 2, and -2.9 gives -2.
  return static_cast<std::int64_t>(value);
}

std::string lower(std::string_view text) {
  std::string out(text);
  // Only ASCII letters are folded; the bytes of UTF-8 sequences stay as they are.
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

bool sameText(std::string_view x, std::string_view y) {
  if (x.size() != y.size()) return false;
  return lower(x) == lower(y);
}

bool startsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameText(text.substr(0, prefix.size()), prefix);
}

}  // namespace kelvaro

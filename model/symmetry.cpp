#include "model/symmetry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "model/module1.h"
#include "model/text.h"
#include "model/textutil.h"

namespace Module1 {

namespace {

bool isCoordinateLetter(char ch) {
  const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return l == 'x' || l == 'y' || l == 'z';
}

bool isNumberChar(char ch) { return ch == '.' || std::isdigit(static_cast<unsigned char>(ch)); }

// Coefficient of one letter in one row: +1, -1 or 0 from the characters just before its first
// occurrence ('x', '+x', '-x', ' 1x', '-1x'); anything else before it leaves 0.
float coefficient(std::string_view part, char letter) {
  std::size_t at = std::string_view::npos;
  for (std::size_t p = 0; p < part.size(); ++p)
    if (std::tolower(static_cast<unsigned char>(part[p])) == letter) {
      at = p;
      break;
    }
  if (at == std::string_view::npos) return 0;
  if (at == 0) return 1;
  float f = 0;
  const char before = part[at - 1];
  const std::string_view two = at >= 2 ? part.substr(at - 2, 2) : std::string_view{};
  if (before == '+') f = 1;
  if (two == " 1") f = 1;
  if (before == '-') f = -1;
  if (two == "-1") f = -1;
  return f;
}

// Reads the number at s[i], a decimal or a fraction p/q (blanks allowed around the stroke), and
// moves i past it. A zero denominator makes the term unreadable (ok = false).
double readNumber(std::string_view s, std::size_t& i, bool& ok) {
  auto decimal = [&](std::size_t& k) {
    const std::size_t from = k;
    while (k < s.size() && isNumberChar(s[k])) ++k;
    return kelvaro::val(s.substr(from, k - from));
  };
  const double numerator = decimal(i);
  ok = true;
  std::size_t k = i;
  while (k < s.size() && s[k] == ' ') ++k;
  if (k < s.size() && s[k] == '/') {
    ++k;
    while (k < s.size() && s[k] == ' ') ++k;
    if (k < s.size() && isNumberChar(s[k])) {
      const double denominator = decimal(k);
      i = k;
      if (denominator == 0) {
        ok = false;
        return 0;
      }
      return numerator / denominator;
    }
  }
  return numerator;
}

// Translation of one row: the signed sum of the numbers that are not a letter's coefficient, so
// '1/2-x', 'x-1/2', '-Z+0.5' and the file's '.5000 -1x  0y  0z' all read; any fraction p/q is
// exact. The result is reduced into [0, 1): a lattice translation does not change the element.
float translation(std::string_view part) {
  double sum = 0;
  double sign = 1;
  std::size_t i = 0;
  while (i < part.size()) {
    const char ch = part[i];
    if (ch == '+' || ch == '-') {
      sign = ch == '-' ? -1 : 1;
      ++i;
    } else if (isNumberChar(ch)) {
      bool ok = true;
      const double value = readNumber(part, i, ok);
      const bool isCoefficient = i < part.size() && isCoordinateLetter(part[i]);
      if (ok && !isCoefficient) sum += sign * value;
      sign = 1;
    } else {
      if (ch != ' ' && ch != '\t') sign = 1;
      ++i;
    }
  }
  if (!std::isfinite(sum)) return 0;
  double t = sum - std::floor(sum);
  // Translations are multiples of 1/24 (halves, thirds, quarters, sixths, eighths, twelfths). A
  // decimal within the rounding of the Parameters window's three places ('.333', '.167') or the
  // file's four ('.3333') is the multiple it rounds, so an element shown and read back, saved and
  // loaded, or a centring typed as decimals, is the exact element.
  const double steps = t * 24;
  if (std::fabs(steps - std::round(steps)) <= 24 * 5e-4) t = std::round(steps) / 24;
  if (t >= 1) t -= 1;
  auto result = static_cast<float>(t);
  if (result >= 1.0f || result < 0.0f) result = 0;  // a value just below 1 rounded up to 1
  return result;
}

bool isSign(char ch) { return ch == '+' || ch == '-'; }

// The text as the rows are read from it, with what plainly belongs to no row taken away: quotes
// around an operator, the operator number in front of it ('1 x,y,z' as a CIF loop lists it) and
// blanks between a sign and what it signs ('- x', 'y - x').
std::string tidied(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != '\'' && ch != '"') out += ch;
  std::size_t digits = 0;
  while (digits < out.size() && std::isdigit(static_cast<unsigned char>(out[digits]))) ++digits;
  std::size_t rest = digits;
  while (rest < out.size() && (out[rest] == ' ' || out[rest] == '\t')) ++rest;
  if (digits > 0 && rest > digits && rest < out.size() &&
      std::any_of(out.begin() + std::ptrdiff_t(rest), out.end(), isCoordinateLetter))
    out.erase(0, rest);
  std::string joined;
  joined.reserve(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    joined += out[i];
    if (!isSign(out[i])) continue;
    std::size_t next = i + 1;
    while (next < out.size() && (out[next] == ' ' || out[next] == '\t')) ++next;
    if (next > i + 1 && next < out.size() &&
        (isCoordinateLetter(out[next]) || isNumberChar(out[next])))
      i = next - 1;
  }
  return joined;
}

// Characters that text pasted from papers and PDF files carries in place of the ASCII ones they
// stand for: minus signs and dashes, primes and typographic quotes, and blanks that do not break.
struct StandIn {
  std::string_view utf8;
  char ascii;
};
constexpr StandIn standIns[] = {
    {"\xE2\x88\x92", '-'},  {"\xE2\x80\x93", '-'},  {"\xE2\x80\x94", '-'},  {"\xE2\x80\x90", '-'},
    {"\xE2\x80\x91", '-'},  {"\xE2\x80\x92", '-'},  {"\xEF\xB9\xA3", '-'},  {"\xEF\xBC\x8D", '-'},
    {"\xE2\x80\xB2", '\''}, {"\xE2\x80\x98", '\''}, {"\xE2\x80\x99", '\''}, {"\xE2\x80\x9C", '"'},
    {"\xE2\x80\x9D", '"'},  {"\xC2\xA0", ' '},      {"\xE2\x80\x89", ' '},  {"\xE2\x80\xAF", ' '},
};

bool isLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// The line with its stand-in characters made ASCII, and a leading word passed over: the keyword of
// a refinement program's instruction ('SYMM -X+Y, Y, -Z'), which holds a letter other than x, y
// and z, so that its letters are not read as coordinates.
std::string plainCharacters(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size();) {
    const auto stand =
        std::find_if(std::begin(standIns), std::end(standIns),
                     [&](const StandIn& s) { return line.substr(i).starts_with(s.utf8); });
    if (stand != std::end(standIns)) {
      out += stand->ascii;
      i += stand->utf8.size();
    } else {
      out += line[i++];
    }
  }
  std::size_t from = 0;
  while (from < out.size() && (out[from] == ' ' || out[from] == '\t')) ++from;
  std::size_t to = from;
  while (to < out.size() && isLetter(out[to])) ++to;
  const bool keyword =
      to - from >= 2 && to < out.size() && (out[to] == ' ' || out[to] == '\t') &&
      std::any_of(out.begin() + std::ptrdiff_t(from), out.begin() + std::ptrdiff_t(to),
                  [](char ch) { return !isCoordinateLetter(ch); });
  if (keyword) out.erase(0, to);
  return out;
}

// The first character of a line that is no part of a symmetry element, named for the user
// (non-ASCII with its code point, as "½" (U+00BD)); empty when there is none.
std::string foreignCharacter(std::string_view text) {
  static constexpr std::string_view allowed = "xyzXYZ0123456789.+-/,'\" \t";
  const std::size_t at = text.find_first_not_of(allowed);
  if (at == std::string_view::npos) return {};
  const auto lead = static_cast<unsigned char>(text[at]);
  char hex[16];
  if (lead < 0x20 || lead == 0x7F) {  // a control character shows nothing in quotes
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(lead));
    return std::string("the control character ") + hex;
  }
  if (lead < 0x80) return "\"" + std::string(1, text[at]) + "\"";
  // A UTF-8 sequence: its lead byte tells its length.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  char32_t code = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
  std::size_t k = 1;
  for (; k < length && at + k < text.size(); ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) break;
    code = (code << 6) | (next & 0x3Fu);
  }
  if (length == 1 || k < length) return "a byte that is no character of UTF-8";
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
  return "\"" + std::string(text.substr(at, length)) + "\" (" + hex + ")";
}

}  // namespace

float translationOf(std::string_view text) { return translation(trimText(text)); }

bool regularElement(std::int64_t n) {
  if (n < 1 || n > maxSym) return false;
  auto m = [n](int i, int j) { return double(fs(j, i, n)); };
  const double det = m(1, 1) * (m(2, 2) * m(3, 3) - m(2, 3) * m(3, 2)) -
                     m(1, 2) * (m(2, 1) * m(3, 3) - m(2, 3) * m(3, 1)) +
                     m(1, 3) * (m(2, 1) * m(3, 2) - m(2, 2) * m(3, 1));
  return std::fabs(det) == 1;
}

bool runsOnPastItsRows(const std::string& typed) {
  const std::string text = tidied(typed);
  const char separator = text.find(',') != std::string::npos    ? ','
                         : text.find('\t') != std::string::npos ? '\t'
                                                                : ' ';
  std::size_t at = 0;
  for (int k = 0; k < 3; ++k) {
    at = text.find(separator, at);
    if (at == std::string::npos) return false;
    ++at;
  }
  return std::any_of(text.begin() + std::ptrdiff_t(at), text.end(), isCoordinateLetter);
}

bool symmetry(const std::string& typed) {
  if (nsym >= maxUsableSym) return false;  // the element number would not fit a designator code
  ++nsym;
  const std::int64_t n = nsym;
  const std::string text = tidied(typed);

  static constexpr std::string_view separators = ",\t ";
  const std::int64_t first = cpos(text, separators, 0);
  if (first < 0) return true;  // nothing to read: the element keeps what its slot held
  const std::int64_t second = cpos(text, separators, first + 1);

  const std::string_view all = text;
  const auto one = static_cast<std::size_t>(first);
  std::string_view parts[3];
  parts[0] = all.substr(0, one);
  if (second < 0) {
    parts[1] = all.substr(one + 1);  // a single separator: two rows, the third stays zero
  } else {
    const auto two = static_cast<std::size_t>(second);
    parts[1] = all.substr(one + 1, two - one - 1);
    parts[2] = all.substr(two + 1);
  }

  for (int i = 1; i <= 3; ++i) {
    const std::string_view part = trimText(parts[i - 1]);
    fs(1, i, n) = coefficient(part, 'x');
    fs(2, i, n) = coefficient(part, 'y');
    fs(3, i, n) = coefficient(part, 'z');
    ts(i, n) = translation(part);
  }
  return true;
}

bool readSymmetryLine(const std::string& line, std::string& problem) {
  problem.clear();
  if (nsym >= maxUsableSym) return false;
  // A line without separators reads nothing into its slot: an element left there by an earlier
  // reading must not stand in for it.
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) fs(j, i, nsym + 1) = 0;
    ts(i, nsym + 1) = 0;
  }
  const std::string text = plainCharacters(line);
  symmetry(text);
  // A character that is no part of an element would be read past, and the element taken would be
  // another one ('x+½' as x); a row without x, y or z would flatten every image onto a plane, and
  // a line that runs on into a further element would shear them.
  if (const std::string odd = foreignCharacter(text); !odd.empty())
    problem = "it holds " + odd + ", which is no part of one, such as -x, y+1/2, -z";
  else if (!regularElement(nsym) || runsOnPastItsRows(text))
    problem = "it needs three parts, such as -x, y+1/2, -z, that keep the cell's volume";
  return true;
}

std::string matsym(std::int64_t n) {
  if (n < 1 || n > maxSym) return {};
  std::string out;
  static constexpr char letters[] = {'x', 'y', 'z'};
  for (int i = 1; i <= 3; ++i) {
    if (ts(i, n) != 0) {
      std::string number = kelvaro::format(ts(i, n), ".000");
      for (char& ch : number)
        if (ch == ',') ch = '.';
      out += number;
    }
    for (int j = 1; j <= 3; ++j) {
      const float f = fs(j, i, n);
      if (f < 0) out += '-';
      if (f > 0) out += '+';
      if (f != 0) out += letters[j - 1];
    }
    if (i < 3) out += ',';
  }
  return out;
}

}  // namespace Module1

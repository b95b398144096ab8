#include "model/textutil.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace Module1 {

namespace {

char lowerChar(char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); }

bool isTrimmed(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Start of every UTF-8 character of s (continuation bytes 10xxxxxx are not starts).
std::vector<std::size_t> characterStarts(std::string_view s) {
  std::vector<std::size_t> starts;
  starts.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

}  // namespace

std::int64_t cpos(std::string_view s, std::string_view set, std::int64_t start) {
  if (start < 0) start = 0;
  const auto size = static_cast<std::int64_t>(s.size());
  if (start >= size) return -1;
  // The order of the set decides: each set character is sought over the whole rest of s before
  // the next one is tried, so a comma anywhere wins over an earlier tab.
  for (char wanted : set) {
    const char w = lowerChar(wanted);
    for (std::int64_t p = start; p < size; ++p)
      if (lowerChar(s[static_cast<std::size_t>(p)]) == w) return p;
  }
  return -1;
}

std::string_view trimText(std::string_view s) {
  while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
  while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
  return s;
}

std::string removespace(std::string_view s) {
  const std::string_view t = trimText(s);
  std::string out;
  out.reserve(t.size());
  for (char ch : t) {
    if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(ch);
  }
  return out;
}

std::string aright(std::string_view s, float n) {
  // Columns are characters: a name may hold "Å" (two bytes in UTF-8).
  const double truncated = std::trunc(static_cast<double>(n));
  if (!(truncated > 0)) return {};
  std::string padded = "      ";
  padded.append(s);
  const std::vector<std::size_t> starts = characterStarts(padded);
  if (truncated >= static_cast<double>(starts.size())) return padded;
  const auto k = static_cast<std::size_t>(truncated);
  return padded.substr(starts[starts.size() - k]);
}

}  // namespace Module1

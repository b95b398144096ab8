#pragma once
// Small string routines shared by the parsers and report writers. Positions are 0-based.

#include <cstdint>
#include <string>
#include <string_view>

namespace Module1 {

/// Position of the next field separator in `s` at or after `start`: each character of `set` is
/// looked for in turn over the whole rest of `s` (comma before tab before blank), ignoring letter
/// case; -1 when none occurs.
std::int64_t cpos(std::string_view s, std::string_view set, std::int64_t start);
/// Trims white space at both ends and collapses every run of blanks inside to one blank.
std::string removespace(std::string_view s);
/// `s` without white space at either end.
std::string_view trimText(std::string_view s);
/// The last trunc(n) characters of six blanks followed by `s` (characters, not bytes).
std::string aright(std::string_view s, float n);

}  // namespace Module1

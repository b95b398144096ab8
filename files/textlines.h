#pragma once
// Text files as lines: read whole, decoded to UTF-8 (bytes that are not UTF-8 taken as Latin-1)
// and split at LF, CRLF or a lone CR; written whole through a temporary file and a rename.

#include <string>
#include <string_view>
#include <vector>

namespace kelvaro {

/// The text as UTF-8: valid UTF-8 sequences kept, every other byte read as a Latin-1 character.
/// A leading byte-order mark is dropped.
std::string toUtf8(std::string_view bytes);

/// The lines of a text (decoded by toUtf8), without their line ends. A text that ends with a line
/// end has no empty last line.
std::vector<std::string> splitLines(std::string_view bytes);

/// Reads a whole file; false when it cannot be opened or read.
bool readFile(const std::string& path, std::string& bytes);

/// Writes `text` to a temporary file beside `path` (its name followed by ".tmp") and renames it
/// over `path` once it is complete; false, leaving `path` as it was, when any step fails.
bool writeFileReplacing(const std::string& path, std::string_view text);

}  // namespace kelvaro

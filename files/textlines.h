#pragma once
// Text files as lines: read whole, decoded to UTF-8 (bytes that are not UTF-8 taken as Latin-1)
// and split at LF, CRLF or a lone CR; written whole through a temporary file and a rename.

#include <cstdint>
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

enum class ReadOutcome { read, unreadable, tooLarge };

/// Reads a whole regular file of at most `maxBytes` bytes. Anything else (a folder, a device, a
/// pipe) is unreadable and is refused before a byte is read, so that nothing can block or fill
/// the memory.
ReadOutcome readFile(const std::string& path, std::string& bytes, std::uintmax_t maxBytes);

/// Writes `text` to a temporary file beside the file `path` names (its name followed by ".tmp")
/// and renames it over that file once it is complete; false, leaving the file as it was, when any
/// step fails. A symbolic link is followed: its target is replaced and the link stays. A file that
/// exists keeps its permissions.
bool writeFileReplacing(const std::string& path, std::string_view text);

}  // namespace kelvaro

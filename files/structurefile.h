#pragma once
// The program's own structure file: one structure as heading lines and value lines, written by
// Save and read by Load. Written in UTF-8 with "\n" line ends; read with LF, CRLF or CR line
// ends, and bytes that are not UTF-8 are taken as Latin-1.

#include <string>
#include <string_view>

namespace Module1 {

/// Load: reads the structure file at `path` into the model and refreshes what shows it (command
/// buttons, the inventory, the open canvases). An empty path (nothing chosen) changes nothing.
/// A file that cannot be read, or is not a structure file, is refused with a message and the
/// structure in memory stays as it was.
void open(const std::string& path);

/// Load from the bytes of a structure file; `name` becomes `filename`. Returns false when the
/// text is refused (the model is then unchanged).
bool openText(std::string_view bytes, const std::string& name);

/// The body of the main window's Save button: proposes a name ("MyZORVEL", or the last name with
/// ".cif" or ".txt" made ".zrv"), asks where to save and writes the structure there.
void save();

/// The structure file text of the model, every line ended by "\n".
std::string structureText();

/// Writes the structure file to `path` through a temporary file in the same folder, renamed over
/// the target only when complete. On failure says so and leaves any existing file untouched.
bool writeStructureFile(const std::string& path);

}  // namespace Module1

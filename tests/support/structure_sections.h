#pragma once
// A structure file held as its lines and edited by section, so that a test says which part of
// the file it changes ("the line after Cell parameters") rather than counting lines.
//
// A section is named by a part of its heading line: "Cell parameters", "Symmetry matrices",
// "Atom coordinates", "Thermal parameters", "Origin and rotation matrix", "atoms selected",
// "Atom color and kind", "bond types", "Scale factors", "Ellipsoid radii and axes". Line 0 of
// a section is its heading, line 1 the first line after it. The title is the file's first line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kelvaro::test {

class StructureSections {
 public:
  explicit StructureSections(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }

  /// The index in the file of line `n` of the section whose heading holds `heading` (the first
  /// such heading); a test fails when the file has no such heading.
  std::size_t index(std::string_view heading, std::size_t n = 1) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].find(heading) != std::string::npos) return i + n;
    ADD_FAILURE() << "no section \"" << heading << "\" in the structure file";
    return lines_.size();
  }

  /// Line `n` of a section (0: its heading), to read or to replace.
  std::string& line(std::string_view heading, std::size_t n = 1) {
    const std::size_t i = index(heading, n);
    if (i >= lines_.size()) {
      ADD_FAILURE() << "section \"" << heading << "\" has no line " << n;
      lines_.resize(i + 1);
    }
    return lines_[i];
  }
  std::string& title() { return lines_.at(0); }

  /// Removes `count` lines of a section from its line `n` on.
  StructureSections& erase(std::string_view heading, std::size_t n, std::size_t count = 1) {
    const std::size_t first = std::min(index(heading, n), lines_.size());
    const std::size_t last = std::min(first + count, lines_.size());
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                 lines_.begin() + static_cast<std::ptrdiff_t>(last));
    return *this;
  }

  /// Puts `text` in as a new line before line `n` of a section (0: before its heading).
  StructureSections& insertBefore(std::string_view heading, std::size_t n,
                                  const std::string& text) {
    const std::size_t i = std::min(index(heading, n), lines_.size());
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(i), text);
    return *this;
  }

  /// The file cut off just before line `n` of a section.
  std::string textBefore(std::string_view heading, std::size_t n) const {
    return join(index(heading, n));
  }

  /// The whole file, each line ended by a line feed.
  std::string text() const { return join(lines_.size()); }

 private:
  std::string join(std::size_t count) const {
    std::string text;
    for (std::size_t i = 0; i < count && i < lines_.size(); ++i) text += lines_[i] + "\n";
    return text;
  }

  std::vector<std::string> lines_;
};

/// `text` with line `n` of a section replaced.
inline std::string withLine(const std::string& text, std::string_view heading, std::size_t n,
                            const std::string& replacement) {
  StructureSections file(text);
  file.line(heading, n) = replacement;
  return file.text();
}

}  // namespace kelvaro::test

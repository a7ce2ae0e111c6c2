/*
 * Splits manifest text into sections and "key = value" entries, each with its 1-based line number,
 * and builds the "file:line: message" errors used for manifest faults. ParseIni keeps the current
 * section while it reads the lines in order. Blank lines and lines starting with '#' or ';' are
 * skipped, and the first malformed line throws.
 */
#include "tools/showpack/ini_file.h"

#include "tools/showpack/message_text.h"

namespace showpack {

namespace {

// Strips spaces, tabs and carriage returns from both ends, so a CRLF line loses its "\r"; text
// that is all blank gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

// The message reads, for example, "show.ini:12: a key is missing before '='".
ManifestError::ManifestError(const std::string& file, int line, const std::string& message)
    : base::Error(file + ":" + std::to_string(line) + ": " + message) {}

IniFile ParseIni(std::string_view text, const std::string& fileName) {
  IniFile ini;
  std::string section;
  int lineNumber = 0;
  // A byte-order mark from a Windows editor is not part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    ++lineNumber;
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A last line with no newline is consumed whole, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      if (line.back() != ']') throw ManifestError(fileName, lineNumber, "a section line must end with ']'");
      // "[ show ]" gives the name "show"; "[]" gives an empty name, and any key after it is then
      // refused as coming before any section.
      section = std::string(Trim(line.substr(1, line.size() - 2)));
      ini.Sections.push_back({section, lineNumber});
      continue;
    }
    // Splits at the first '=', so a value may itself contain '='.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      throw ManifestError(fileName, lineNumber, "expected \"key = value\", found \"" + Shortened(line) + "\"");
    }
    const std::string key(Trim(line.substr(0, equals)));
    if (key.empty()) throw ManifestError(fileName, lineNumber, "a key is missing before '='");
    if (section.empty()) {
      throw ManifestError(fileName, lineNumber, "\"" + key + "\" comes before any [section]");
    }
    // Repeated keys are all kept in file order; whether a repeat is allowed is left to the code
    // that reads the entries.
    ini.Entries.push_back({section, key, std::string(Trim(line.substr(equals + 1))), lineNumber});
  }
  return ini;
}

}  // namespace showpack

#pragma once
// A small INI reader for show manifests: "[section]" lines, "key = value" lines, and whole-line
// comments starting with '#' or ';'. Keeps the line number of everything for error messages.
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace showpack {

// A mistake in a manifest; the message starts with "FILE:LINE: ".
class ManifestError : public base::Error {
 public:
  ManifestError(const std::string& file, int line, const std::string& message);
};

struct IniEntry {
  std::string Section;
  std::string Key;
  std::string Value;
  int Line = 0;
};

struct IniSection {
  std::string Name;
  int Line = 0;
};

struct IniFile {
  std::vector<IniSection> Sections;
  std::vector<IniEntry> Entries;
};

// Throws ManifestError for a line that is neither a section, an entry nor a comment, and
// for an entry before the first section.
IniFile ParseIni(std::string_view text, const std::string& fileName);

}  // namespace showpack

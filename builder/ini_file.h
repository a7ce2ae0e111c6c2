#pragma once
// A small INI reader and editor for show manifests: "[section]" lines, "key = value" lines, and
// whole-line comments starting with '#' or ';'. Keeps the line number of everything for error
// messages, and every line as written, so an edited manifest is saved with its comments, blank
// lines, order and line ends as they were.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace showpack {

// A mistake in a manifest; the message starts with "FILE:LINE: ".
class ManifestError : public base::Error {
 public:
  ManifestError(const std::string& file, int line, const std::string& message);
  std::string Message;  // without "FILE:LINE: "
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

// The manifest as its lines, for a front end that edits and saves it. Text() of an unchanged
// document is the text it was parsed from, byte for byte.
class IniDocument {
 public:
  // Throws ManifestError as ParseIni does.
  static IniDocument Parse(std::string_view text, const std::string& fileName);

  std::string Text() const;
  IniFile Contents() const;

  // The first entry's value, if the key is there.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Sets the first entry of the key in its line, or adds the key at the end of its section
  // (the section is added at the end when missing).
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Adds an entry after the last one of its section: the next picture, the next melody.
  void Add(std::string_view section, std::string_view key, std::string_view value);
  // Removes every entry of the key.
  void Remove(std::string_view section, std::string_view key);

  // The values of every entry of the key, in order: the pictures, the melodies.
  std::vector<std::string> Values(std::string_view section, std::string_view key) const;
  // Gives the key's entries these values in order, in the lines they stand in: the lines and
  // comments around them stay in place; extra values are added after the last entry, entries
  // without a value are removed.
  void SetValues(std::string_view section, std::string_view key, const std::vector<std::string>& values);
  // Every entry of `key` is written as `newKey` (for sections keyed by a file's path).
  void RenameKey(std::string_view section, std::string_view key, std::string_view newKey);

 private:
  struct Line {
    std::string Text;     // as written, without its line end
    std::string Section;  // the section it is in (for a section line: its own)
    std::string Key;      // empty unless an entry
    std::string Value;
    bool IsSection = false;
  };
  size_t EndOfSection(std::string_view section);

  std::vector<Line> lines_;
  std::string bom_;
  std::string lineEnd_ = "\n";  // that of the first line; used for added lines
  bool finalLineEnd_ = true;
};

// Manifest text notation: "\n" stands for a line break (CR LF), "\\" for a backslash.
std::string UnescapeText(std::string_view value);
std::string EscapeText(std::string_view text);

}  // namespace showpack

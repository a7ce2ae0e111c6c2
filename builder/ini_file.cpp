/*
 * Parses INI text into one Line record per physical line. Each record keeps the line's text as
 * written next to its section, key and trimmed value, and Text() joins those texts again. Edits
 * change only the records they touch and rewrite an entry's text as "key = value"; new entries are
 * placed through EndOfSection, so untouched lines come back byte for byte. The line end used for
 * added lines and whether the text ends with a newline are taken from the parsed text.
 */
#include "builder/ini_file.h"

#include <algorithm>

#include "builder/message_text.h"

namespace showpack {

namespace {

std::string_view Trim(std::string_view s) {
  // CR counts as space, so the CR of a CR LF line never enters a key or value; an all-blank line
  // trims to empty.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::string EntryText(std::string_view key, std::string_view value) {
  return std::string(key) + " = " + std::string(value);
}

// The entry line `old` rewritten, keeping its CR of a CR LF line end.
std::string RewrittenEntry(const std::string& old, std::string_view key, std::string_view value) {
  const bool crlf = !old.empty() && old.back() == '\r';
  return EntryText(key, value) + (crlf ? "\r" : "");
}

}  // namespace

ManifestError::ManifestError(const std::string& file, int line, const std::string& message)
    : base::Error(file + ":" + std::to_string(line) + ": " + message), Message(message) {}

IniDocument IniDocument::Parse(std::string_view text, const std::string& fileName) {
  IniDocument document;
  // A byte-order mark from a Windows editor is not part of the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    document.bom_ = text.substr(0, 3);
    text.remove_prefix(3);
  }
  // For "a\nb" this is false, and Text() then writes no newline after "b".
  document.finalLineEnd_ = text.empty() || text.back() == '\n';
  const size_t firstEnd = text.find('\n');
  // Only the first line decides: added lines copy its ending even if later lines differ.
  if (firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r') document.lineEnd_ = "\r\n";
  std::string section;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const auto end = text.find('\n');
    // Lines are split on LF alone, so a CR stays in Text and Text() restores it exactly.
    Line entry{std::string(text.substr(0, end)), section, {}, {}, false};
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string_view line = Trim(entry.Text);
    if (!line.empty() && line[0] != '#' && line[0] != ';') {
      if (line[0] == '[') {
        if (line.back() != ']') throw ManifestError(fileName, lineNumber, "a section line must end with ']'");
        // "[ show ]" names the section "show"; the name is carried forward to every following line
        // until the next header.
        section = entry.Section = std::string(Trim(line.substr(1, line.size() - 2)));
        entry.IsSection = true;
      } else {
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
          throw ManifestError(fileName, lineNumber, "expected \"key = value\", found \"" + Shortened(line) + "\"");
        }
        entry.Key = std::string(Trim(line.substr(0, equals)));
        if (entry.Key.empty()) throw ManifestError(fileName, lineNumber, "a key is missing before '='");
        // Comments and blank lines may come before the first header and belong to section "".
        if (section.empty()) {
          throw ManifestError(fileName, lineNumber, "\"" + entry.Key + "\" comes before any [section]");
        }
        entry.Value = std::string(Trim(line.substr(equals + 1)));
      }
    }
    document.lines_.push_back(std::move(entry));
  }
  return document;
}

std::string IniDocument::Text() const {
  std::string text = bom_;
  for (size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i].Text;
    // The last line gets a newline only if the parsed text ended with one.
    if (i + 1 < lines_.size() || finalLineEnd_) text += "\n";
  }
  return text;
}

IniFile IniDocument::Contents() const {
  IniFile ini;
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Numbers are positions in lines_; for an unedited document they equal the source line
    // numbers, since the BOM is not a line.
    const int number = int(i + 1);
    if (lines_[i].IsSection) ini.Sections.push_back({lines_[i].Section, number});
    if (!lines_[i].Key.empty()) ini.Entries.push_back({lines_[i].Section, lines_[i].Key, lines_[i].Value, number});
  }
  return ini;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  for (const Line& line : lines_) {
    if (line.Section == section && line.Key == key) return line.Value;
  }
  return std::nullopt;
}

size_t IniDocument::EndOfSection(std::string_view section) {
  size_t end = lines_.size();
  bool found = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].Section != section) continue;
    found = true;
    // Only entries and the header move the end, so trailing blank or comment lines of a section
    // stay below new entries. For example, with the header at index 2, an entry at 4 and a blank
    // at 5, end is 5 and the new entry goes before the blank.
    if (!lines_[i].Key.empty() || lines_[i].IsSection) end = i + 1;
  }
  if (!found) {
    // A new section is set off from the text above it by a blank line.
    const std::string cr = lineEnd_ == "\r\n" ? "\r" : "";
    // The spacer is tagged with the previous line's section, so it is never taken for part of the
    // new one.
    if (!lines_.empty() && !Trim(lines_.back().Text).empty()) lines_.push_back({cr, lines_.back().Section, {}, {}, false});
    lines_.push_back({"[" + std::string(section) + "]" + cr, std::string(section), {}, {}, true});
    // The text now ends with the new header, which needs its own newline before anything added
    // after it.
    finalLineEnd_ = true;
    end = lines_.size();
  }
  return end;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  for (Line& line : lines_) {
    if (line.Section == section && line.Key == key) {
      line.Text = RewrittenEntry(line.Text, key, value);
      // Stored trimmed, as Parse would read the rewritten line.
      line.Value = std::string(Trim(value));
      return;
    }
  }
  Add(section, key, value);
}

void IniDocument::Add(std::string_view section, std::string_view key, std::string_view value) {
  const size_t at = EndOfSection(section);
  const std::string end = lineEnd_ == "\r\n" ? "\r" : "";
  lines_.insert(lines_.begin() + std::ptrdiff_t(at),
                Line{EntryText(key, value) + end, std::string(section), std::string(key), std::string(Trim(value)), false});
}

void IniDocument::Remove(std::string_view section, std::string_view key) {
  std::erase_if(lines_, [&](const Line& line) { return line.Section == section && line.Key == key; });
}

std::vector<std::string> IniDocument::Values(std::string_view section, std::string_view key) const {
  std::vector<std::string> values;
  for (const Line& line : lines_) {
    if (line.Section == section && line.Key == key) values.push_back(line.Value);
  }
  return values;
}

void IniDocument::SetValues(std::string_view section, std::string_view key, const std::vector<std::string>& values) {
  size_t next = 0;
  std::erase_if(lines_, [&](Line& line) {
    if (line.Section != section || line.Key != key) return false;
    // With values {a, b} and three entries, the first two are rewritten and the third removed;
    // with one entry, b is added by the loop below.
    if (next == values.size()) return true;
    line.Text = RewrittenEntry(line.Text, key, values[next]);
    line.Value = std::string(Trim(values[next++]));
    return false;
  });
  for (; next < values.size(); ++next) Add(section, key, values[next]);
}

void IniDocument::RenameKey(std::string_view section, std::string_view key, std::string_view newKey) {
  for (Line& line : lines_) {
    if (line.Section != section || line.Key != key) continue;
    line.Key = std::string(newKey);
    // Value is unchanged; only the key in the written line changes.
    line.Text = RewrittenEntry(line.Text, newKey, line.Value);
  }
}

IniFile ParseIni(std::string_view text, const std::string& fileName) {
  return IniDocument::Parse(text, fileName).Contents();
}

std::string UnescapeText(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    // "a\nb" written with a literal backslash becomes "a", CR LF, "b". A backslash before any
    // other character, or at the end, is kept as it stands.
    if (value[i] == '\\' && i + 1 < value.size() && (value[i + 1] == 'n' || value[i + 1] == '\\')) {
      text += value[i + 1] == 'n' ? "\r\n" : "\\";
      ++i;
    } else {
      text += value[i];
    }
  }
  return text;
}

std::string EscapeText(std::string_view text) {
  std::string value;
  for (size_t i = 0; i < text.size(); ++i) {
    // A bare LF is not escaped and passes through unchanged, so only CR LF survives an unescape
    // and escape round trip as a line break.
    if (text.substr(i, 2) == "\r\n") {
      value += "\\n";
      ++i;
    } else if (text[i] == '\\') {
      value += "\\\\";
    } else {
      value += text[i];
    }
  }
  return value;
}

}  // namespace showpack

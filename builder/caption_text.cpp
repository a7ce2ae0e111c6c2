/*
 * Fills a caption template line by line: CaptionText splits it at LF, strips a trailing CR and
 * passes each line to FillLine, which copies plain text, turns a doubled brace into one and
 * replaces each braced name with FieldValue's text. CheckCaptionTemplate runs the same pass on
 * default fields, so bad braces and unknown names throw without any date being formatted.
 */
#include "builder/caption_text.h"

#include <vector>

#include "builder/message_text.h"

namespace showpack {

namespace {

// The order here is the order CaptionFieldNames offers and the order FieldList names them in.
constexpr CaptionFieldName kFieldNames[] = {
    {"date", "the date the photo was taken"}, {"time", "the time it was taken"},
    {"file", "the file's name"},              {"folder", "its folder's name"},
    {"n", "its place in the show"},           {"count", "the show's pictures"},
    {"title", "the show's title"},
};

// "{date}, {time}, {file}, {folder}, {n}, {count} and {title}"
std::string FieldList() {
  std::string list;
  for (size_t i = 0; i < std::size(kFieldNames); ++i) {
    list += (i == 0 ? "" : i + 1 == std::size(kFieldNames) ? " and " : ", ") + ("{" + std::string(kFieldNames[i].Name) + "}");
  }
  return list;
}

// The value of the field `name`; nothing for a name that is no field.
std::optional<std::string> FieldValue(std::string_view name, const CaptionFields& fields, const CaptionDateStyle& style) {
  // Without a taken date both date fields come out empty and no format is applied, which lets
  // CheckCaptionTemplate pass default fields.
  if (name == "date") return fields.Taken ? FormatDate(style.Format, *fields.Taken, *style.Language) : "";
  if (name == "time") return fields.Taken ? FormatDate("%H:%M", *fields.Taken, *style.Language) : "";
  if (name == "file") return fields.File;
  if (name == "folder") return fields.Folder;
  if (name == "title") return fields.Title;
  if (name == "n") return std::to_string(fields.Number);
  if (name == "count") return std::to_string(fields.Count);
  return std::nullopt;
}

// One line of the template filled in; nothing when it has fields and all of them are empty.
std::optional<std::string> FillLine(std::string_view line, const CaptionFields& fields, const CaptionDateStyle& style) {
  std::string text;
  int fieldsSeen = 0;
  int fieldsFilled = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Doubled braces are caught before the lone-brace checks, so "{{date}}" gives the literal text
    // "{date}", not the field.
    if ((c == '{' || c == '}') && i + 1 < line.size() && line[i + 1] == c) {
      text += c;
      ++i;
      continue;
    }
    if (c == '}') throw CaptionError("a caption has a \"}\" without its \"{\"; write \"}}\" for a brace");
    if (c != '{') {
      text += c;
      continue;
    }
    // The name runs to the first "}" after the "{", so "{a{b}" asks for a field named "a{b" and is
    // refused.
    const size_t end = line.find('}', i);
    if (end == std::string_view::npos) {
      throw CaptionError("a caption has a \"{\" without its \"}\"; write \"{{\" for a brace");
    }
    const std::string_view name = line.substr(i + 1, end - i - 1);
    const std::optional<std::string> value = FieldValue(name, fields, style);
    if (!value) {
      throw CaptionError("a caption has the unknown field {" + Shortened(name) + "}; the fields are " +
                         FieldList());
    }
    ++fieldsSeen;
    fieldsFilled += !value->empty();
    text += *value;
    i = end;
  }
  // Example: with no date and folder "Lakes", "{date} at {folder}" sees two fields, fills one and
  // gives " at Lakes"; "{date}" alone fills none and the line is dropped.
  if (fieldsSeen > 0 && fieldsFilled == 0) return std::nullopt;
  return text;
}

}  // namespace

std::span<const CaptionFieldName> CaptionFieldNames() { return kFieldNames; }

void CheckCaptionTemplate(std::string_view captionTemplate) {
  CaptionText(captionTemplate, CaptionFields{}, CaptionDateStyle{});
}

std::string CaptionText(std::string_view captionTemplate, const CaptionFields& fields, const CaptionDateStyle& style) {
  std::string text;
  bool first = true;
  // The bound includes the end so a final empty line is still read: "a\n" gives the lines "a" and
  // "", and the caption "a\n".
  for (size_t start = 0; start <= captionTemplate.size();) {
    size_t end = captionTemplate.find('\n', start);
    if (end == std::string_view::npos) end = captionTemplate.size();
    std::string_view line = captionTemplate.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (const std::optional<std::string> filled = FillLine(line, fields, style)) {
      text += (first ? "" : "\n") + *filled;
      first = false;
    }
    start = end + 1;
  }
  return text;
}

}  // namespace showpack

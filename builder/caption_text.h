#pragma once
// The text of a picture's caption from a template such as "{date}\n{folder}": fields in
// braces, one line of the caption per line of the template. A line whose fields all come out
// empty is left out, so a photo without a date gets no empty date line; a line without fields
// is kept as it is.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "builder/caption_date.h"

namespace showpack {

// What the fields stand for, for one picture.
struct CaptionFields {
  std::optional<DateTaken> Taken;  // {date} and {time}; both empty without it
  std::string File;                // {file}: the file name without its extension
  std::string Folder;              // {folder}: the name of the folder holding the file
  std::string Title;               // {title}: the show's title
  int Number = 0;                  // {n}: the picture's place in the show, from 1
  int Count = 0;                   // {count}: the show's pictures
};

struct CaptionDateStyle {
  std::string Format{kDefaultDateFormat};  // for {date}; {time} is always "HH:MM"
  const CaptionLanguage* Language = &CaptionLanguages()[0];
};

// The fields, in the order a front end offers them: "date" for {date}, and what it gives.
struct CaptionFieldName {
  std::string_view Name;
  std::string_view Words;
};
std::span<const CaptionFieldName> CaptionFieldNames();

// Lines are separated by LF or CR LF; "{{" and "}}" stand for a brace. Throws CaptionError
// for an unknown field or a lone brace.
void CheckCaptionTemplate(std::string_view captionTemplate);

// The caption's lines joined by LF; empty when nothing is left. `captionTemplate` as
// CheckCaptionTemplate accepts it, the date style's format as CheckDateFormat accepts it.
std::string CaptionText(std::string_view captionTemplate, const CaptionFields& fields, const CaptionDateStyle& style);

}  // namespace showpack

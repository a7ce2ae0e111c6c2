#pragma once
// What the Captions page and the Pictures list show of captions: the fields to insert, the text
// a template gives for one of the show's pictures (through the engine's caption text, with the
// picture's date read as the build reads it), and the date format's sample.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/caption_date.h"
#include "builder/manifest.h"
#include "studio/core/show_document.h"

namespace studio {

// "{date}" and its words, for a button or menu item that inserts it into a template.
struct CaptionInsert {
  std::string Text;
  std::string_view Words;
};
std::vector<CaptionInsert> CaptionInserts();

// The caption the build draws into picture `picture` of `manifest` (its index in
// manifest.Pictures): its own caption or the show's template filled in. With
// `captionTemplate`, that template instead, as a sample of one being typed. Empty when none.
// Throws showpack::CaptionError for a template the reader refuses. A picture whose date cannot
// be read gets none, as in the build, which then stops at that picture.
std::string CaptionSample(const showpack::Manifest& manifest, size_t picture,
                          std::optional<std::string_view> captionTemplate = std::nullopt);

// The place in manifest.Pictures of entry `entry` of the document (a pattern's first file);
// nothing when the entry gives no picture.
std::optional<size_t> PictureOfEntry(const ShowDocument& document, const showpack::Manifest& manifest, size_t entry);

// The Pictures list's Caption column for entry `entry` of the document.
struct ListCaption {
  std::string Text;   // the picture's own caption as typed, else the template's result
  bool Own = false;   // false: the template's result (the window greys it)
};
// `manifest` is document.Manifest(); an entry of a pattern shows its first file's caption.
ListCaption CaptionOfEntry(const ShowDocument& document, const showpack::Manifest& manifest, size_t entry);

// `format` written for `taken`, or for a sample date (Sunday 9 March 2025, 14:05) when there
// is none. Throws showpack::CaptionError for a format or language the reader refuses.
std::string DateFormatSample(std::string_view format, std::string_view language,
                             const std::optional<showpack::DateTaken>& taken = std::nullopt);

// The Captions page's two sample lines, for the picture chosen in the Pictures list as it
// changes and for the template and date format as they are typed. The show's manifest is read
// once per text of the show (reading it looks at every picture file), not once per sample.
class CaptionSamples {
 public:
  explicit CaptionSamples(const ShowDocument& document) : document_(document) {}

  // What `captionTemplate` gives for the picture of entry `entry` of the Pictures list (the
  // first when none is chosen): "For IMG_0042.jpg: 12 July 2024 / IMG_0042", its lines on
  // one line. A template or a show the reader refuses gives the reason.
  std::string TemplateLine(std::optional<size_t> entry, std::string_view captionTemplate);
  // What `format` writes in `language`: "For example: Sunday 9 March 2025", or the reason.
  static std::string DateLine(std::string_view format, std::string_view language);

 private:
  const showpack::Manifest& Manifest();

  const ShowDocument& document_;
  std::optional<showpack::Manifest> manifest_;  // of manifestText_
  std::string manifestText_;
};

}  // namespace studio

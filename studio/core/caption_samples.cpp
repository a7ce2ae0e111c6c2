#include "studio/core/caption_samples.h"

#include <algorithm>

#include "builder/caption_text.h"
#include "builder/picture_preparation.h"

namespace studio {

namespace {

const showpack::DateTaken kSampleDate{2025, 3, 9, 14, 5, 0};

}  // namespace

std::vector<CaptionInsert> CaptionInserts() {
  std::vector<CaptionInsert> inserts;
  for (const showpack::CaptionFieldName& field : showpack::CaptionFieldNames()) {
    inserts.push_back({"{" + std::string(field.Name) + "}", field.Words});
  }
  return inserts;
}

std::string CaptionSample(const showpack::Manifest& manifest, size_t picture,
                          std::optional<std::string_view> captionTemplate) {
  const showpack::PictureJob& job = manifest.Pictures.at(picture);
  const std::string_view chosen = captionTemplate.value_or(job.Caption ? std::string_view(job.Caption->Template) : "");
  showpack::CheckCaptionTemplate(chosen);
  if (chosen.empty() || !job.Caption) return {};
  showpack::CaptionFields fields = job.Caption->Fields;
  const std::string undated = showpack::CaptionText(chosen, fields, manifest.Options.Captions.Dates);
  // The date is read from the file (a decoder opening it) only for a template that shows it.
  fields.Taken = kSampleDate;
  if (showpack::CaptionText(chosen, fields, manifest.Options.Captions.Dates) == undated) return undated;
  try {
    fields.Taken = showpack::PictureDateTaken(job.File);
  } catch (const showpack::PictureFileError&) {
    fields.Taken.reset();  // no date, as the build has none for it (the build then stops at the picture)
  }
  return showpack::CaptionText(chosen, fields, manifest.Options.Captions.Dates);
}

std::optional<size_t> PictureOfEntry(const ShowDocument& document, const showpack::Manifest& manifest, size_t entry) {
  const std::vector<ListEntry> entries = document.Entries(FileList::Pictures);
  if (entry >= entries.size()) return std::nullopt;
  const auto job = std::ranges::find(manifest.Pictures, entries[entry].Line, &showpack::PictureJob::Line);
  if (job == manifest.Pictures.end()) return std::nullopt;
  return size_t(job - manifest.Pictures.begin());
}

ListCaption CaptionOfEntry(const ShowDocument& document, const showpack::Manifest& manifest, size_t entry) {
  if (const std::optional<std::string> own = document.OwnCaption(entry)) return {*own, true};
  const std::optional<size_t> picture = PictureOfEntry(document, manifest, entry);
  if (!picture) return {};
  return {CaptionSample(manifest, *picture), false};
}

std::string DateFormatSample(std::string_view format, std::string_view language,
                             const std::optional<showpack::DateTaken>& taken) {
  showpack::CheckDateFormat(format);
  return showpack::FormatDate(format, taken.value_or(kSampleDate), showpack::FindCaptionLanguage(language));
}

}  // namespace studio

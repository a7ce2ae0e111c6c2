/*
 * Produces the caption and date texts that the Studio shows as samples, using the engine's own
 * caption, date and path functions. CaptionSample fills a template for one manifest picture and
 * reads the file's date only when the template prints it. PictureOfEntry maps a Pictures-list
 * entry to a manifest picture through its line. CaptionOfEntry and CaptionSamples build on these.
 * CaptionSamples caches the manifest per document text, so repeated samples do not reread it.
 */
#include "studio/core/caption_samples.h"

#include <algorithm>

#include "builder/caption_text.h"
#include "builder/path_text.h"
#include "builder/picture_preparation.h"

namespace studio {

namespace {

// Stands in for a picture's date, both when testing whether a template shows a date at all and in
// DateFormatSample when no date is given.
const showpack::DateTaken kSampleDate{2025, 3, 9, 14, 5, 0};

// A caption's lines on one line of the page.
std::string OnOneLine(std::string text) {
  // Each newline becomes " / ", so "a\nb" gives "a / b".
  for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) text.replace(at, 1, " / ");
  return text;
}

}  // namespace

std::vector<CaptionInsert> CaptionInserts() {
  std::vector<CaptionInsert> inserts;
  for (const showpack::CaptionFieldName& field : showpack::CaptionFieldNames()) {
    // One insert per field name, wrapped in braces: a field named "file" gives "{file}".
    inserts.push_back({"{" + std::string(field.Name) + "}", field.Words});
  }
  return inserts;
}

std::string CaptionSample(const showpack::Manifest& manifest, size_t picture,
                          std::optional<std::string_view> captionTemplate) {
  const showpack::PictureJob& job = manifest.Pictures.at(picture);
  // A typed template wins; otherwise the picture's own template is used, and otherwise the text is
  // empty.
  const std::string_view chosen = captionTemplate.value_or(job.Caption ? std::string_view(job.Caption->Template) : "");
  // Checked before the empty test, so a malformed typed template throws even for a picture that
  // has no caption.
  showpack::CheckCaptionTemplate(chosen);
  if (chosen.empty() || !job.Caption) return {};
  showpack::CaptionFields fields = job.Caption->Fields;
  const std::string undated = showpack::CaptionText(chosen, fields, manifest.Options.Captions.Dates);
  // The date is read from the file (a decoder opening it) only for a template that shows it.
  fields.Taken = kSampleDate;
  // Equal texts with and without the sample date mean the template never prints a date, so the
  // picture file need not be opened.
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
  // Matched by manifest line; for a pattern the first job with that line is the one found.
  const auto job = std::ranges::find(manifest.Pictures, entries[entry].Line, &showpack::PictureJob::Line);
  if (job == manifest.Pictures.end()) return std::nullopt;
  return size_t(job - manifest.Pictures.begin());
}

ListCaption CaptionOfEntry(const ShowDocument& document, const showpack::Manifest& manifest, size_t entry) {
  // A typed own caption wins and is marked Own. An entry with no picture gives empty text with Own
  // false.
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

const showpack::Manifest& CaptionSamples::Manifest() {
  std::string text = document_.Text();
  if (!manifest_ || text != manifestText_) {
    // Emptied before reading, so the old manifest is not held alongside the new one, and a throw
    // leaves none cached.
    manifest_.reset();
    manifest_ = document_.Manifest();
    manifestText_ = std::move(text);
  }
  return *manifest_;
}

std::string CaptionSamples::TemplateLine(std::optional<size_t> entry, std::string_view captionTemplate) {
  try {
    const showpack::Manifest& manifest = Manifest();
    // With no entry chosen, entry 0 is used.
    const std::optional<size_t> picture = PictureOfEntry(document_, manifest, entry.value_or(0));
    if (!picture) return "Add pictures to see what the caption gives.";
    const std::string name = showpack::Utf8OfPath(manifest.Pictures[*picture].File.filename());
    const std::string sample = CaptionSample(manifest, *picture, captionTemplate);
    return "For " + name + ": " + (sample.empty() ? "no caption" : OnOneLine(sample));
  } catch (const std::exception& e) {
    // A template being typed that is not whole yet, or a show the reader refuses.
    return e.what();
  }
}

std::string CaptionSamples::DateLine(std::string_view format, std::string_view language) {
  try {
    return "For example: " + DateFormatSample(format, language);
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace studio

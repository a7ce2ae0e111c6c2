// libFuzzer entry: a caption template, a date format and an EXIF date, separated by NUL bytes.
// Each is refused with CaptionError or taken; what is taken makes a caption in every caption
// language without failing, and valid UTF-8 in gives valid UTF-8 out.
#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "builder/caption_date.h"
#include "builder/caption_text.h"

namespace {

std::string_view NextPart(std::string_view& input) {
  const size_t end = input.find('\0');
  const std::string_view part = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return part;
}

bool IsUtf8(std::string_view text) { return g_utf8_validate(text.data(), gssize(text.size()), nullptr); }

bool Accepted(void (*check)(std::string_view), std::string_view text) {
  try {
    check(text);
    return true;
  } catch (const showpack::CaptionError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace showpack;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view captionTemplate = NextPart(input);
  const std::string_view dateFormat = NextPart(input);
  const std::string_view exifDate = NextPart(input);

  const std::optional<DateTaken> taken = ParseExifDateTime(exifDate);
  if (taken && (taken->Month < 1 || taken->Month > 12 || taken->Day < 1 || taken->Day > 31 || taken->Hour < 0 ||
                taken->Hour > 23 || taken->Minute < 0 || taken->Minute > 59 || taken->Second < 0 || taken->Second > 60)) {
    std::abort();
  }
  const bool formatTaken = Accepted(CheckDateFormat, dateFormat);
  const bool templateTaken = Accepted(CheckCaptionTemplate, captionTemplate);
  const bool utf8In = IsUtf8(captionTemplate) && IsUtf8(dateFormat);
  CaptionFields fields{taken, "IMG_0001", "Holidays", "Lakes", 3, 12};
  for (const CaptionLanguage& language : CaptionLanguages()) {
    if (&FindCaptionLanguage(language.Code) != &language) std::abort();
    if (!formatTaken) continue;
    const DateTaken date = taken.value_or(DateTaken{2024, 2, 29, 23, 59, 59});
    if (utf8In && !IsUtf8(FormatDate(dateFormat, date, language))) std::abort();
    if (!templateTaken) continue;
    const std::string text = CaptionText(captionTemplate, fields, CaptionDateStyle{std::string(dateFormat), &language});
    if (utf8In && !IsUtf8(text)) std::abort();
  }
  return 0;
}

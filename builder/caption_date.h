#pragma once
// Dates in captions: the moment a photo was taken, and its formatting with strftime's codes
// by our own code, so that every system gives the same text in the same language whatever
// its C library and locale.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/error.h"

namespace showpack {

// A caption template, date format or caption setting that cannot be used; the manifest adds
// its file and line.
class CaptionError : public base::Error {
 public:
  using base::Error::Error;
};

struct DateTaken {
  int Year = 0;
  int Month = 0;  // 1..12
  int Day = 0;    // 1..31
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  friend bool operator==(const DateTaken&, const DateTaken&) = default;
};

// EXIF's "YYYY:MM:DD HH:MM:SS" (anything after it ignored). Nothing for a malformed or
// impossible date, and for the all-zero date cameras write when their clock was never set.
std::optional<DateTaken> ParseExifDateTime(std::string_view text);

// Month and weekday names of one language.
struct CaptionLanguage {
  std::string_view Code;                 // "en", "de", ...
  std::string_view Name;                 // in the language itself: "Deutsch"
  std::string_view Months[12];           // as it stands after a day number ("12 июля")
  std::string_view StandaloneMonths[12]; // as it stands alone ("июль"); %OB
  std::string_view ShortMonths[12];
  std::string_view Weekdays[7];          // Sunday first
  std::string_view ShortWeekdays[7];
};

std::span<const CaptionLanguage> CaptionLanguages();
// Throws CaptionError naming the languages there are.
const CaptionLanguage& FindCaptionLanguage(std::string_view code);

inline constexpr std::string_view kDefaultDateFormat = "%-d %B %Y";

// Codes: %Y %y %m %-m %d %-d %e %B %OB %b %h %A %a %H %-H %M %S %j %%; any other text is kept.
// Throws CaptionError for any other code.
void CheckDateFormat(std::string_view format);
// `format` as CheckDateFormat accepts it.
std::string FormatDate(std::string_view format, const DateTaken& date, const CaptionLanguage& language);

}  // namespace showpack

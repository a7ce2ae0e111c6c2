/*
 * Parses EXIF date-time text and formats dates with strftime-like codes using the month and
 * weekday names of a caption language. Days since 1970 drive both the weekday and the day of the
 * year, and a small lookup finds a language by its code. CheckDateFormat validates a format by
 * running FormatDate on a fixed date, so both share one set of rules and one error text.
 */
#include "builder/caption_date.h"

#include <algorithm>
#include <cstdio>

namespace showpack {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1..12; ParseExifDateTime checks the month before it calls this.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
long DaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  // Moves negative years toward minus infinity before the division, so every 400-year era starts
  // at a multiple of 400.
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

int WeekdayOf(const DateTaken& date) {  // 0 = Sunday; 1970-01-01 was a Thursday
  const long days = DaysFromCivil(date.Year, date.Month, date.Day);
  // days % 7 can be negative for dates before 1970, and the + 7 makes it non-negative. For
  // 1970-01-04, days is 3 and (3 + 7 + 4) % 7 = 0, Sunday.
  return int(((days % 7) + 7 + 4) % 7);
}

int DayOfYear(const DateTaken& date) {
  // For 2000-03-01 the difference is 31 + 29 = 60 days, giving day 61.
  return int(DaysFromCivil(date.Year, date.Month, date.Day) - DaysFromCivil(date.Year, 1, 1)) + 1;
}

std::string Number(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

bool ReadDigits(std::string_view text, size_t at, size_t count, int& value) {
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    // Fails on a non-digit or when the digits run past the text's end; value may then hold a
    // partial number, which no caller reads.
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<DateTaken> ParseExifDateTime(std::string_view text) {
  static constexpr std::string_view kShape = "dddd:dd:dd dd:dd:dd";
  if (text.size() < kShape.size()) return std::nullopt;
  for (size_t i = 0; i < kShape.size(); ++i) {
    // Only the separators are compared here; ReadDigits checks the digit places.
    if (kShape[i] != 'd' && text[i] != kShape[i]) return std::nullopt;
  }
  DateTaken date;
  if (!ReadDigits(text, 0, 4, date.Year) || !ReadDigits(text, 5, 2, date.Month) || !ReadDigits(text, 8, 2, date.Day) ||
      !ReadDigits(text, 11, 2, date.Hour) || !ReadDigits(text, 14, 2, date.Minute) ||
      !ReadDigits(text, 17, 2, date.Second)) {
    return std::nullopt;
  }
  // Year < 1 and Month < 1 reject the all-zero date. Second may be 60 for a leap second, and the
  // day is checked against the real month length, so 2001:02:29 fails.
  if (date.Year < 1 || date.Month < 1 || date.Month > 12 || date.Day < 1 ||
      date.Day > DaysInMonth(date.Year, date.Month) || date.Hour > 23 || date.Minute > 59 || date.Second > 60) {
    return std::nullopt;
  }
  return date;
}

const CaptionLanguage& FindCaptionLanguage(std::string_view code) {
  const auto languages = CaptionLanguages();
  // Compares code with each language's Code member.
  const auto found = std::ranges::find(languages, code, &CaptionLanguage::Code);
  if (found != languages.end()) return *found;
  std::string list;
  // The error lists every known code, comma-separated, in table order.
  for (const CaptionLanguage& language : languages) list += (list.empty() ? "" : ", ") + std::string(language.Code);
  throw CaptionError("caption_language must be one of " + list + ", not \"" + std::string(code) + "\"");
}

void CheckDateFormat(std::string_view format) {
  // Any date and language would do: this only runs the format through the same switch, which
  // throws on any code it rejects.
  FormatDate(format, DateTaken{2000, 1, 1, 0, 0, 0}, CaptionLanguages()[0]);
}

std::string FormatDate(std::string_view format, const DateTaken& date, const CaptionLanguage& language) {
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      text += format[i];
      continue;
    }
    // "%-X" drops the leading zero, "%OB" asks for the standalone month name.
    const size_t start = i;
    // "%-" and "%O" are checked one character after the '%'; a trailing "%" leaves code as '\0'
    // and so fails.
    const bool noPadding = i + 1 < format.size() && format[i + 1] == '-';
    const bool standalone = !noPadding && i + 1 < format.size() && format[i + 1] == 'O';
    i += noPadding || standalone ? 2 : 1;
    const char code = i < format.size() ? format[i] : '\0';
    const auto padded = [&](int value, int width) { return Number(value, noPadding ? 1 : width); };
    // "-" is accepted only before m, d or H, and "O" only before B; any other pairing is switched
    // on '\0', reaching the error. For example "%-Y" throws with "%-Y" quoted.
    const bool allowed = (!noPadding || std::string_view("mdH").find(code) != std::string_view::npos) &&
                         (!standalone || code == 'B');
    switch (allowed ? code : '\0') {
      case 'Y': text += Number(date.Year, 1); break;
      case 'y': text += Number(date.Year % 100, 2); break;
      case 'm': text += padded(date.Month, 2); break;
      case 'd': text += padded(date.Day, 2); break;
      // Space-padded day: 5 gives " 5", 15 gives "15".
      case 'e': text += (date.Day < 10 ? " " : "") + Number(date.Day, 1); break;
      // Month is 1-based, so month 1 reads index 0 of the name arrays.
      case 'B': text += (standalone ? language.StandaloneMonths : language.Months)[date.Month - 1]; break;
      case 'b':
      case 'h': text += language.ShortMonths[date.Month - 1]; break;
      case 'A': text += language.Weekdays[WeekdayOf(date)]; break;
      case 'a': text += language.ShortWeekdays[WeekdayOf(date)]; break;
      case 'H': text += padded(date.Hour, 2); break;
      case 'M': text += Number(date.Minute, 2); break;
      case 'S': text += Number(date.Second, 2); break;
      // Three digits: 1 February is "032".
      case 'j': text += Number(DayOfYear(date), 3); break;
      case '%': text += '%'; break;
      default:
        throw CaptionError("date_format: \"" + std::string(format.substr(start, i + 1 - start)) +
                           "\" is no date code; the codes are "
                           "%Y %y %m %-m %d %-d %e %B %OB %b %h %A %a %H %-H %M %S %j %%");
    }
  }
  return text;
}

}  // namespace showpack

// Caption texts: templates filled in, dates formatted in each language, EXIF dates read.
#include <gtest/gtest.h>

#include "builder/caption_text.h"

namespace showpack {
namespace {

// 12 July 2024 at 14:03:22, used wherever a test needs a date filled in.
constexpr DateTaken kJuly12{2024, 7, 12, 14, 3, 22};  // a Friday

CaptionFields Fields(std::optional<DateTaken> taken, std::string file = "IMG_0001", std::string folder = "Holiday") {
  // Title "Our year" and picture 3 of 12 are fixed, so {title}, {n} and {count} become "Our year",
  // "3" and "12".
  return CaptionFields{taken, std::move(file), std::move(folder), "Our year", 3, 12};
}

TEST(CaptionTextTest, TemplatesBecomeTexts) {
  struct Case {
    const char* captionTemplate;
    CaptionFields fields;
    const char* dateFormat;
    const char* language;
    const char* text;
  };
  // The cases show that a line is dropped only when it has fields and all of them are empty, that
  // an empty field leaves the text around it, as in " (IMG_0001)", and that "{{" and "}}" stand
  // for literal braces, so "{{{n}}}" becomes "{3}".
  const Case cases[] = {
      {"{date}", Fields(kJuly12), "%-d %B %Y", "en", "12 July 2024"},
      {"{date}", Fields(std::nullopt), "%-d %B %Y", "en", ""},
      {"{date} {time}", Fields(kJuly12), "%d.%m.%y", "en", "12.07.24 14:03"},
      // A line whose fields are all empty goes; a line with one filled field or none stays.
      {"{date}\n{file}", Fields(std::nullopt), "%-d %B %Y", "en", "IMG_0001"},
      {"{date}\r\n{file}", Fields(kJuly12), "%-d %B %Y", "en", "12 July 2024\nIMG_0001"},
      {"Taken {date} at {time}\n{folder}", Fields(std::nullopt), "%-d %B %Y", "en", "Holiday"},
      {"{date} ({file})", Fields(std::nullopt), "%-d %B %Y", "en", " (IMG_0001)"},
      {"Our trip\n{date}", Fields(std::nullopt), "%-d %B %Y", "en", "Our trip"},
      {"{file}", Fields(std::nullopt, ""), "%-d %B %Y", "en", ""},
      {"{n} / {count}: {title}", Fields(std::nullopt), "%-d %B %Y", "en", "3 / 12: Our year"},
      {"{{{n}}}", Fields(std::nullopt), "%-d %B %Y", "en", "{3}"},
      {"", Fields(kJuly12), "%-d %B %Y", "en", ""},
      // Unicode names pass through untouched.
      {"{folder}: {file}", Fields(std::nullopt, "Ελλάδα 夏 שלום", "Путешествие"), "", "en",
       "Путешествие: Ελλάδα 夏 שלום"},
      // Languages, with the month in the form a date needs.
      {"{date}", Fields(kJuly12), "%-d. %B %Y", "de", "12. Juli 2024"},
      {"{date}", Fields(kJuly12), "%A %-d %B %Y", "fr", "vendredi 12 juillet 2024"},
      {"{date}", Fields(kJuly12), "%-d de %B de %Y", "es", "12 de julio de 2024"},
      {"{date}", Fields(kJuly12), "%a %-d %b", "it", "ven 12 lug"},
      {"{date}", Fields(kJuly12), "%-d %B %Y", "nl", "12 juli 2024"},
      {"{date}", Fields(kJuly12), "%A, %-d de %B", "pt", "sexta-feira, 12 de julho"},
      {"{date}", Fields(kJuly12), "%-d %B %Y, %OB", "pl", "12 lipca 2024, lipiec"},
      {"{date}", Fields(kJuly12), "%-d %B %Y (%A)", "ru", "12 июля 2024 (пятница)"},
      {"{date}", Fields(kJuly12), "%Y年%-m月%-d日 %A", "ja", "2024年7月12日 金曜日"},
      {"{date}", Fields(kJuly12), "%Y年%B%-d日 %A", "zh", "2024年七月12日 星期五"},
      // Every code, padded and not.
      {"{date}", Fields(DateTaken{2009, 3, 5, 7, 8, 9}), "%Y %y %m %-m %d %-d %e %H %-H %M %S %j %h %%", "en",
       "2009 09 03 3 05 5  5 07 7 08 09 064 Mar %"},
      {"{date}", Fields(DateTaken{2000, 12, 31, 0, 0, 0}), "%j %a %A", "en", "366 Sun Sunday"},
  };
  for (const Case& c : cases) {
    // The style holds a pointer to the language that FindCaptionLanguage returns by reference, so
    // that language must outlive the style.
    const CaptionDateStyle style{c.dateFormat, &FindCaptionLanguage(c.language)};
    EXPECT_EQ(CaptionText(c.captionTemplate, c.fields, style), c.text) << c.captionTemplate << " / " << c.dateFormat;
  }
}

// A wrong template must throw CaptionError whose text contains the reason; wrong date formats need
// only throw.
TEST(CaptionTextTest, WrongTemplatesAndFormatsAreRefusedWithTheirReason) {
  const struct {
    const char* captionTemplate;
    const char* reason;
  } templates[] = {
      {"{place}", "unknown field {place}"},
      {"{date", "without its \"}\""},
      {"a } b", "without its \"{\""},
  };
  for (const auto& c : templates) {
    try {
      CheckCaptionTemplate(c.captionTemplate);
      ADD_FAILURE() << c.captionTemplate << " was accepted";
    } catch (const CaptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // An unknown code, flags on codes here that do not take them, and a "%" with no code after it
  // are all refused.
  for (const char* format : {"%Q", "%-B", "%OY", "100%"}) {
    EXPECT_THROW(CheckDateFormat(format), CaptionError) << format;
  }
  EXPECT_NO_THROW(CheckDateFormat("%-d %B %Y"));
  // An unknown language code throws rather than falling back to another language.
  EXPECT_THROW(FindCaptionLanguage("xx"), CaptionError);
}

TEST(CaptionTextTest, EveryLanguageNamesEveryMonthAndDay) {
  // Every language must have all twelve months in the date, standalone and short forms, and all
  // seven weekdays in the long and short forms, as %B, %OB, %b, %A and %a need.
  for (const char* code : {"en", "de", "fr", "es", "it", "nl", "pt", "pl", "ru", "ja", "zh"}) {
    const CaptionLanguage& language = FindCaptionLanguage(code);
    for (int i = 0; i < 12; ++i) {
      EXPECT_FALSE(language.Months[i].empty() || language.StandaloneMonths[i].empty() || language.ShortMonths[i].empty())
          << code << " month " << i + 1;
    }
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(language.Weekdays[i].empty() || language.ShortWeekdays[i].empty()) << code;
  }
}

TEST(CaptionTextTest, ExifDatesAreReadOrRefused) {
  // The text after the date and time, in parentheses, is ignored.
  EXPECT_EQ(ParseExifDateTime("2024:07:12 14:03:22 (2024:07:12 14:03:22, ASCII, 20 components, 20 bytes)"), kJuly12);
  // 2024 is a leap year, so 29 February is accepted.
  EXPECT_EQ(ParseExifDateTime("2024:02:29 00:00:00"), (DateTaken{2024, 2, 29, 0, 0, 0}));
  // Refused: a zero date, 29 February in 2023, month 13, dashes for colons, hour 24, a date
  // without a time, blanks and empty text.
  for (const char* wrong : {"0000:00:00 00:00:00", "2023:02:29 10:00:00", "2024:13:01 10:00:00", "2024-07-12 14:03:22",
                            "2024:07:12 24:00:00", "2024:07:12", "    :  :     :  :  ", ""}) {
    EXPECT_FALSE(ParseExifDateTime(wrong)) << wrong;
  }
}

}  // namespace
}  // namespace showpack

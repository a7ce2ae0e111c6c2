/*
 * Checks the stored-text rule on a table of byte strings. FromWindows1252 is passed as the ANSI
 * decoder, so the expected results do not depend on the machine's code page. A last test checks
 * that prefixes for fixed-size fields keep UTF-8 sequences whole.
 */
#include "base/stored_text.h"

#include <gtest/gtest.h>

namespace base {
namespace {

// Windows-1252, as the ANSI code page of a Western system: 0x80..0x9F hold the typographic
// characters, the rest is Latin-1. (The five unassigned bytes map to themselves.)
std::u16string FromWindows1252(std::string_view bytes) {
  static constexpr char16_t kHigh[32] = {
      u'\u20AC', 0x81,     u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
      u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', 0x8D,     u'\u017D', 0x8F,
      0x90,     u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
      u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', 0x9D,     u'\u017E', u'\u0178'};
  std::u16string text;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    // The cast to unsigned char keeps 0xE9 from turning negative where char is signed; bytes
    // outside 0x80..0x9F map straight to the same code point.
    text.push_back(value >= 0x80 && value < 0xA0 ? kHigh[value - 0x80] : char16_t(value));
  }
  return text;
}

struct Case {
  const char* name;
  std::string_view bytes;
  bool utf8;
  std::u16string text;
};

// Any flaw sends the whole text to the ANSI decoder, byte by byte: one valid é beside a lone
// CP-1252 é gives four characters, and overlong forms, surrogates, values above U+10FFFF and
// five-byte leads each come out one character per byte (0x80 as U+20AC). A byte order mark is
// itself a multi-byte sequence, so a mark before ASCII still reads as UTF-8 and is dropped.
TEST(StoredTextTest, ValidMultibyteUtf8ReadsAsUtf8AndEverythingElseInTheAnsiCodePage) {
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"empty", ""sv, false, u""},
      {"ASCII", "Summer 2024"sv, false, u"Summer 2024"},
      {"ASCII with control bytes (the effect selection)", "\x01\x02\x65\x66"sv, false, u"\x01\x02\x65\x66"},
      {"UTF-8 Latin", "\xC3\x89t\xC3\xA9 2024 \xE2\x80\x94 Caf\xC3\xA9"sv, true, u"\u00C9t\u00E9 2024 \u2014 Caf\u00E9"},
      {"UTF-8 Greek", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"sv, true, u"\u03A9\u03BC\u03AD\u03B3\u03B1"},
      {"UTF-8 Japanese", "\xE6\x9D\xB1\xE4\xBA\xAC"sv, true, u"\u6771\u4EAC"},
      {"UTF-8 beyond the BMP as a surrogate pair", "\xF0\x9F\x8E\x86!"sv, true, u"\U0001F386!"},
      {"UTF-8 Polish", "\xC5\x81ukasz"sv, true, u"\u0141ukasz"},
      {"CP-1252", "Caf\xE9"sv, false, u"Caf\u00E9"},
      {"CP-1252 typographic", "\x93Quoted\x94 \x80 5"sv, false, u"\u201CQuoted\u201D \u20AC 5"},
      {"CP-1252 that looks like a UTF-8 lead", "\xC3 la carte"sv, false, u"\u00C3 la carte"},
      {"mix of UTF-8 and CP-1252", "\xC3\xA9t\xE9"sv, false, u"\u00C3\u00A9t\u00E9"},
      {"truncated sequence", "Caf\xC3"sv, false, u"Caf\u00C3"},
      {"lone continuation byte", "a\xA9"sv, false, u"a\u00A9"},
      {"overlong two bytes", "\xC0\xAF"sv, false, u"\u00C0\u00AF"},
      {"overlong three bytes", "\xE0\x80\xAF"sv, false, u"\u00E0\u20AC\u00AF"},
      {"overlong four bytes", "\xF0\x80\x80\xAF"sv, false, u"\u00F0\u20AC\u20AC\u00AF"},
      {"UTF-16 surrogate encoded", "\xED\xA0\x80"sv, false, u"\u00ED\u00A0\u20AC"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"sv, false, u"\u00F4\u0090\u20AC\u20AC"},
      {"five-byte lead", "\xF8\x88\x80\x80\x80"sv, false, u"\u00F8\u02C6\u20AC\u20AC\u20AC"},
      {"byte order mark, dropped", "\xEF\xBB\xBF\xCE\xA9 ok"sv, true, u"\u03A9 ok"},
      {"byte order mark before ASCII", "\xEF\xBB\xBFShow"sv, true, u"Show"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsMultibyteUtf8(c.bytes), c.utf8) << c.name;
    EXPECT_EQ(DecodeStoredText(c.bytes, &FromWindows1252), c.text) << c.name;
  }
}

// "Caf\xC3\xA9" with 4 bytes cuts before the two-byte é; six bytes of two 3-byte characters with 5
// bytes keep the first; a 4-byte character with 3 bytes leaves nothing. In CP-1252, é is one byte
// and survives the cut at 4.
TEST(StoredTextTest, PrefixForAFixedFieldKeepsUtf8Whole) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view text;
    size_t maxBytes;
    std::string_view prefix;
  } cases[] = {
      {"Sunsets"sv, 32, "Sunsets"sv},
      {"Sunsets"sv, 3, "Sun"sv},
      {"Caf\xC3\xA9"sv, 5, "Caf\xC3\xA9"sv},
      {"Caf\xC3\xA9"sv, 4, "Caf"sv},
      {"\xE6\x9D\xB1\xE4\xBA\xAC"sv, 5, "\xE6\x9D\xB1"sv},
      {"\xF0\x9F\x8E\x86"sv, 3, ""sv},
      {"Caf\xE9 cr\xE8me"sv, 4, "Caf\xE9"sv},  // CP-1252: one byte a letter
  };
  for (const auto& c : cases) EXPECT_EQ(StoredTextPrefix(c.text, c.maxBytes), c.prefix) << c.text;
}

}  // namespace
}  // namespace base

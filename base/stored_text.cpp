/*
 * Decides whether stored bytes are UTF-8 and converts them to UTF-16, handing anything else to the
 * caller's ANSI decoder. DecodeSequence validates one sequence, and IsMultibyteUtf8 walks the
 * whole text with it. DecodeStoredText and StoredTextPrefix both rely on that check before
 * treating bytes as UTF-8.
 */
#include "base/stored_text.h"

#include <cstdint>

namespace base {
namespace {

// One UTF-8 sequence at `at`: its code point and length, or length 0 when it is not valid.
struct Sequence {
  char32_t CodePoint = 0;
  size_t Length = 0;
};

Sequence DecodeSequence(std::string_view bytes, size_t at) {
  const auto lead = uint8_t(bytes[at]);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return {};
  }
  // Callers pass at below the size, so this subtraction cannot wrap, and a sequence cut off by the
  // end is invalid.
  if (bytes.size() - at < length) return {};
  for (size_t i = 1; i < length; ++i) {
    const auto next = uint8_t(bytes[at + i]);
    if ((next & 0xC0) != 0x80) return {};
    // C3 A9 yields (0x03 << 6) | 0x29 = 0xE9, while C0 80 yields 0, which is below its smallest
    // value of 0x80 and so is rejected.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
  if (codePoint < smallest || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return {};
  return {codePoint, length};
}

}  // namespace

bool IsMultibyteUtf8(std::string_view bytes) {
  bool multibyte = false;
  for (size_t at = 0; at < bytes.size();) {
    const Sequence sequence = DecodeSequence(bytes, at);
    if (sequence.Length == 0) return false;
    multibyte = multibyte || sequence.Length > 1;
    at += sequence.Length;
  }
  // Pure ASCII, like empty text, gives false and therefore goes to the ANSI decoder.
  return multibyte;
}

std::u16string DecodeStoredText(std::string_view bytes, AnsiDecoder fromAnsi) {
  if (!IsMultibyteUtf8(bytes)) return fromAnsi(bytes);
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // A byte order mark is itself a valid three-byte sequence, so text carrying one still passed the
  // check above; the mark is dropped here.
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  std::u16string text;
  text.reserve(bytes.size());
  for (size_t at = 0; at < bytes.size();) {
    const Sequence sequence = DecodeSequence(bytes, at);
    at += sequence.Length;
    if (sequence.CodePoint < 0x10000) {
      text.push_back(char16_t(sequence.CodePoint));
    } else {
      // U+1F600 leaves an offset of 0xF600, which gives the surrogate pair D83D DE00.
      const char32_t offset = sequence.CodePoint - 0x10000;
      text.push_back(char16_t(0xD800 + (offset >> 10)));
      text.push_back(char16_t(0xDC00 + (offset & 0x3FF)));
    }
  }
  return text;
}

std::string_view StoredTextPrefix(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  size_t end = maxBytes;
  if (IsMultibyteUtf8(text)) {
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80) --end;
  }
  return text.substr(0, end);
}

}  // namespace base

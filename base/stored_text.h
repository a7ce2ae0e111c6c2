#pragma once
// Texts stored by the programs' packages and installers are bytes without a declared encoding:
// builders of today write UTF-8, older ones wrote the system's ANSI code page (CP-1252 "Caf\xE9").
// A text is read as UTF-8 when its bytes are valid UTF-8 holding at least one multi-byte
// sequence, and otherwise in the ANSI code page; pure ASCII reads the same either way.
#include <string>
#include <string_view>

namespace base {

// Converts bytes in the system's ANSI code page to UTF-16 (the host's call).
using AnsiDecoder = std::u16string (*)(std::string_view bytes);

// True when `bytes` are valid UTF-8 (shortest forms only, no surrogates, nothing above
// U+10FFFF) and hold at least one multi-byte sequence.
bool IsMultibyteUtf8(std::string_view bytes);

// The stored text as UTF-16: decoded as UTF-8, without a leading byte order mark, when
// IsMultibyteUtf8, otherwise by `fromAnsi`.
std::u16string DecodeStoredText(std::string_view bytes, AnsiDecoder fromAnsi);

// At most `maxBytes` of the text's first bytes, for a fixed-size field: a UTF-8 text is cut
// before the sequence that would not fit whole, so it stays UTF-8; other texts are cut anywhere.
std::string_view StoredTextPrefix(std::string_view text, size_t maxBytes);

}  // namespace base

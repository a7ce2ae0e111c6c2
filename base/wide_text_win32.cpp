/*
 * Converts between UTF-8 and Windows wide text. Wide decodes through DecodeStoredText and passes
 * the ANSI code page as its fallback; Utf8 encodes with WideCharToMultiByte. Each conversion calls
 * the system twice: first to measure, then to fill. Copying a wstring into a u16string element by
 * element relies on wchar_t being 16 bits on Windows.
 */
#include <windows.h>

#include "base/stored_text.h"
#include "base/wide_text.h"

namespace base {
namespace {

// Empty input returns at once. The first call, with a null buffer, gives the needed length, and a
// result of zero or less leaves the output empty.
std::u16string FromAnsiCodePage(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  std::wstring wide(size_t(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), int(bytes.size()), wide.data(), length);
  return std::u16string(wide.begin(), wide.end());
}

}  // namespace

std::wstring Wide(std::string_view text) {
  const std::u16string decoded = DecodeStoredText(text, &FromAnsiCodePage);
  return std::wstring(decoded.begin(), decoded.end());
}

// Uses the same measure-then-fill calls as the ANSI decoder; on failure it returns an empty
// string.
std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(length > 0 ? length : 0), '\0');
  if (length > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace base

/*
 * Helpers over the show package's in-memory forms. The StringsInOrder overloads list the twelve
 * strings in stored order. PainterStyleFor maps a stored gradient style through
 * GradientStyleTable. IsValidMemberExt screens member extensions.
 */
#include "package/show_package.h"

namespace package {

std::array<const std::string*, kStringCount> StringsInOrder(const ShowStrings& s) {
  // This order is the stored order: title, about text, website link, the six reserved strings, F1
  // link, exit link, effect selection. Both overloads must list the same order.
  return {&s.ShowTitle,   &s.AboutText,   &s.WebsiteLink, &s.Reserved[0],
          &s.Reserved[1], &s.Reserved[2], &s.Reserved[3], &s.Reserved[4],
          &s.Reserved[5], &s.F1Link,      &s.ExitLink,    &s.EffectSelection};
}

std::array<std::string*, kStringCount> StringsInOrder(ShowStrings& s) {
  return {&s.ShowTitle,   &s.AboutText,   &s.WebsiteLink, &s.Reserved[0],
          &s.Reserved[1], &s.Reserved[2], &s.Reserved[3], &s.Reserved[4],
          &s.Reserved[5], &s.F1Link,      &s.ExitLink,    &s.EffectSelection};
}

std::optional<int32_t> PainterStyleFor(int32_t gradientStyle) {
  // Stored styles are 1-based, so style 1 reads slot 0 (giving 1) and style 2 gives 0. Values of
  // 0, 9 or any negative value give nothing.
  if (gradientStyle < 1 || gradientStyle > static_cast<int32_t>(GradientStyleTable.size())) {
    return std::nullopt;
  }
  return GradientStyleTable[static_cast<size_t>(gradientStyle - 1)];
}

bool IsValidMemberExt(std::string_view ext) {
  if (ext.size() < 2 || ext.size() > 5 || ext[0] != '.') return false;
  for (char c : ext.substr(1)) {
    // The ranges are tested by hand so that bytes above 127, which are negative as a signed char,
    // never pass.
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace package

#pragma once
// File names in the order Explorer shows them: letters without regard to case, runs of digits
// by their value ("IMG_2" before "IMG_10"); and wildcard patterns matched the same way.
#include <string_view>

namespace showpack {

// Negative, zero or positive as `a` comes before, with or after `b`. Names equal but for case
// or leading zeros are ordered by their bytes, so the order is total.
int CompareNames(std::string_view a, std::string_view b);

inline bool NameLess(std::string_view a, std::string_view b) { return CompareNames(a, b) < 0; }

// `*` matches any run of characters, `?` one byte; ASCII letters match without regard to case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace showpack

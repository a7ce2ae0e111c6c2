#pragma once
// Which stored file names an installer may write (its links are checked by base/links.h).
#include <string_view>

namespace installer {

// Control characters and <>:"/\|?*, which Windows refuses in a file name.
bool IsForbiddenInFileName(char c);

// A plain Windows file name ending in ".scr" (any case): no folder, drive or stream part, not
// "." or "..", no character Windows forbids in names, not a device name such as CON or COM1
// (with or without an extension), at most 255 bytes.
bool IsSafeSetupFileName(std::string_view name);

}  // namespace installer

#pragma once
// Which stored names an installer may act on: the file name it writes and the link it opens.
#include <string_view>

namespace installer {

// Control characters and <>:"/\|?*, which Windows refuses in a file name.
bool IsForbiddenInFileName(char c);

// A plain Windows file name ending in ".scr" (any case): no folder, drive or stream part, not
// "." or "..", no character Windows forbids in names, not a device name such as CON or COM1
// (with or without an extension), at most 255 bytes.
bool IsSafeSetupFileName(std::string_view name);

// An http, https or mailto address, the only links handed to the shell.
bool IsOpenableLink(std::string_view link);

}  // namespace installer

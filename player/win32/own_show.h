#pragma once
// The show carried by the running player file.
#include <filesystem>
#include <string>

namespace saver {

// The full path of the running program's own file.
std::filesystem::path OwnFilePath();

// The show's title read from the package at the end of `playerFile`; throws base::Error when
// the file cannot be read or holds no valid package.
std::string ReadShowTitle(const std::filesystem::path& playerFile);

// Windows text for an ANSI string of the package, in the system's code page.
std::wstring WideFromAnsi(const std::string& text);

}  // namespace saver

#pragma once
// Finding the Windows programs a build starts from (saver.scr, setup.exe) when they are not
// named: beside the showpack binary, or in ../../win32/bin from it (build/native/bin ->
// build/win32/bin).
#include <filesystem>
#include <string>

namespace showpack {

// Empty when neither place has it.
std::filesystem::path FindWindowsProgram(const std::filesystem::path& program, const std::string& name);

// The player a build uses when --player is not given.
std::filesystem::path FindDefaultPlayer(const std::filesystem::path& program);

}  // namespace showpack

#pragma once
// Where the running program's file is: its full path however long it is, and its folder.
#include <filesystem>
#include <string>

namespace win32common {

// The program file's path (GetModuleFileName of the program itself); empty when the system
// cannot tell.
std::wstring ProgramFile();

// The folder that holds the program file; empty as above.
std::filesystem::path ProgramFolder();

}  // namespace win32common

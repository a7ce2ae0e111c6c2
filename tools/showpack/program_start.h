#pragma once
// What showpack takes from the system it starts on: its arguments in UTF-8, its own file
// (saver.scr and setup.exe are looked for beside it) and whether its output is a terminal.
// Starting also readies the console for UTF-8 output. program_start_posix.cpp or
// program_start_win32.cpp, chosen by the build.
#include <filesystem>
#include <string>
#include <vector>

namespace showpack {

struct ProgramStart {
  std::vector<std::string> Arguments;  // those after the program's name
  std::filesystem::path Program;
  bool Terminal = false;
};

ProgramStart StartProgram(int argc, char** argv);

}  // namespace showpack

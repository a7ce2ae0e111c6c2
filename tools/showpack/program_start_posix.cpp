/*
 * Fills ProgramStart on POSIX with the arguments after argv[0], the program path from
 * /proc/self/exe (or else argv[0] made absolute), and whether stdout is a terminal.
 */
#include <unistd.h>

#include "tools/showpack/program_start.h"

namespace showpack {

ProgramStart StartProgram(int argc, char** argv) {
  ProgramStart start;
  start.Arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::error_code error;
  start.Program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error && argc > 0) start.Program = std::filesystem::absolute(argv[0], error);
  start.Terminal = isatty(STDOUT_FILENO) == 1;
  return start;
}

}  // namespace showpack

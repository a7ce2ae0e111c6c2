#include <windows.h>
#include <shellapi.h>

#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "base/wide_text.h"
#include "tools/showpack/program_start.h"
#include "win32common/program_file.h"

namespace showpack {

namespace {

// The narrow argv is in the ANSI code page, which cannot hold every file name: the wide
// command line can.
std::vector<std::string> WideArguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(base::Utf8(std::wstring_view(wide[i])));
  LocalFree(wide);
  return arguments;
}

// Progress rewrites its line with an escape sequence ("\x1b[K"), which a console reads only
// with virtual terminal processing on (Windows 10 and later); without it, and when the output
// is no console, progress goes line by line.
bool ConsoleTakesEscapes() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!_isatty(_fileno(stdout)) || !GetConsoleMode(out, &mode)) return false;
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

// The console keeps its code page after the program ends; the one it had comes back.
UINT consoleCodePageBefore = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(consoleCodePageBefore); }

}  // namespace

ProgramStart StartProgram(int, char**) {
  consoleCodePageBefore = GetConsoleOutputCP();
  if (consoleCodePageBefore != 0 && consoleCodePageBefore != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    std::atexit(RestoreConsoleCodePage);
  }
  ProgramStart start;
  start.Arguments = WideArguments();
  start.Program = std::filesystem::path(win32common::ProgramFile());
  start.Terminal = ConsoleTakesEscapes();
  return start;
}

}  // namespace showpack

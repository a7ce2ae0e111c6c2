/*
 * Looks for a named Windows program beside the running binary, then in the win32 bin folder two
 * levels up.
 */
#include "builder/windows_programs.h"

namespace showpack {

namespace fs = std::filesystem;

fs::path FindWindowsProgram(const fs::path& program, const std::string& name) {
  const fs::path folder = program.parent_path();
  for (const fs::path& candidate : {folder / name, folder / ".." / ".." / "win32" / "bin" / name}) {
    std::error_code error;
    // lexically_normal drops the "..": "native/bin/../../win32/bin/x" becomes "win32/bin/x".
    if (fs::is_regular_file(candidate, error)) return candidate.lexically_normal();
  }
  return {};
}

fs::path FindDefaultPlayer(const fs::path& program) { return FindWindowsProgram(program, "saver.scr"); }

}  // namespace showpack

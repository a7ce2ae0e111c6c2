#pragma once
// The showpack subcommands. Each takes the arguments after its name and reports failures by
// throwing: UsageError for a wrong command line, base::Error for everything else.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/error.h"

namespace showpack {

class UsageError : public base::Error {
 public:
  using base::Error::Error;
};

struct CommandContext {
  std::filesystem::path Program;  // the running showpack binary
  std::ostream& Out;
  bool Terminal = false;  // Out is a terminal: progress rewrites one line
};

using Arguments = std::vector<std::string>;

// Each returns the exit status.
int RunBuild(const Arguments& args, const CommandContext& context);
int RunEffects(const Arguments& args, const CommandContext& context);
int RunInfo(const Arguments& args, const CommandContext& context);
int RunNew(const Arguments& args, const CommandContext& context);
int RunGradients(const Arguments& args, const CommandContext& context);
int RunFrame(const Arguments& args, const CommandContext& context);
int RunSetup(const Arguments& args, const CommandContext& context);

}  // namespace showpack

namespace showpack {

// The player a build uses when --player is not given: saver.scr beside the showpack binary,
// or in ../../win32/bin from it (build/native/bin -> build/win32/bin). Empty when neither exists.
std::filesystem::path FindDefaultPlayer(const std::filesystem::path& program);

// A program of the Windows build (saver.scr, setup.exe) found the same way.
std::filesystem::path FindWindowsProgram(const std::filesystem::path& program, const std::string& name);

}  // namespace showpack

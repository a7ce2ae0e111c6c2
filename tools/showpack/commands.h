#pragma once
// The showpack subcommands. Each takes the arguments after its name and reports failures by
// throwing: UsageError for a wrong command line, base::Error for everything else.
#include <atomic>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "base/error.h"
#include "builder/windows_programs.h"

namespace showpack {

class UsageError : public base::Error {
 public:
  using base::Error::Error;
};

struct CommandContext {
  std::filesystem::path Program;  // the running showpack binary
  std::ostream& Out;
  bool Terminal = false;  // Out is a terminal: progress rewrites one line
  const std::atomic<bool>* Cancel = nullptr;  // set when the user asks to stop (interrupt.h)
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

// showpack setup PLAYER.scr -o SETUP_OUT.exe [--installer SETUP.exe] [--install-name NAME.scr]:
// an installer carrying a player file made by build, which may have been signed since.
#include "tools/showpack/commands.h"
#include "builder/path_text.h"
#include "builder/path_text.h"
#include "builder/setup_file.h"
#include "tools/showpack/option_table.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

struct SetupOptions {
  fs::path Player;
  fs::path Output;
  fs::path Installer;       // the setup.exe it starts from
  std::string InstallName;  // empty: made from the show's title
};

const OptionRow<SetupOptions> kSetupOptions[] = {
    {"-o", true, [](SetupOptions& o, const std::string& v) { o.Output = PathOfUtf8(v); }},
    {"--installer", true, [](SetupOptions& o, const std::string& v) { o.Installer = PathOfUtf8(v); }},
    {"--install-name", true, [](SetupOptions& o, const std::string& v) { o.InstallName = v; }},
};

}  // namespace

int RunSetup(const Arguments& args, const CommandContext& context) {
  SetupOptions options;
  ParseOptionTable<SetupOptions>(args, kSetupOptions, options, [](SetupOptions& o, const std::string& arg) {
    if (!o.Player.empty()) throw UsageError("unexpected argument " + arg);
    o.Player = PathOfUtf8(arg);
  });
  if (options.Player.empty()) throw UsageError("the player file is missing");
  if (options.Output.empty()) throw UsageError("the output file is missing (-o SETUP_OUT.exe)");
  const SetupTexts texts = WriteSetupFile(SetupProgramOrDefault(options.Installer, context.Program), options.Player,
                                         options.InstallName, options.Output);
  context.Out << "wrote " << Utf8OfPath(options.Output) << ": installs " << texts.InstallName << ", "
              << fs::file_size(options.Output) << " bytes\n";
  return 0;
}

}  // namespace showpack

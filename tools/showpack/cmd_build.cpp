// showpack build MANIFEST -o OUT.scr [--player SAVER.scr] [--setup SETUP_OUT.exe [--installer SETUP.exe]]
#include "tools/showpack/commands.h"
#include "tools/showpack/manifest.h"
#include "tools/showpack/option_table.h"
#include "tools/showpack/setup_file.h"
#include "tools/showpack/show_file.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

struct BuildOptions {
  fs::path Manifest;
  fs::path Output;
  fs::path Player;
  fs::path Setup;      // the installer to write as well, if any
  fs::path Installer;  // the setup.exe it starts from
};

const OptionRow<BuildOptions> kBuildOptions[] = {
    {"-o", true, [](BuildOptions& o, const std::string& v) { o.Output = v; }},
    {"--player", true, [](BuildOptions& o, const std::string& v) { o.Player = v; }},
    {"--setup", true, [](BuildOptions& o, const std::string& v) { o.Setup = v; }},
    {"--installer", true, [](BuildOptions& o, const std::string& v) { o.Installer = v; }},
};

BuildOptions ParseBuildOptions(const Arguments& args) {
  BuildOptions options;
  ParseOptionTable<BuildOptions>(args, kBuildOptions, options, [](BuildOptions& o, const std::string& arg) {
    if (!o.Manifest.empty()) throw UsageError("unexpected argument " + arg);
    o.Manifest = arg;
  });
  if (options.Manifest.empty()) throw UsageError("the manifest is missing");
  if (options.Output.empty()) throw UsageError("the output file is missing (-o OUT.scr)");
  if (!options.Installer.empty() && options.Setup.empty()) throw UsageError("--installer needs --setup SETUP_OUT.exe");
  return options;
}

}  // namespace

fs::path FindWindowsProgram(const fs::path& program, const std::string& name) {
  const fs::path folder = program.parent_path();
  for (const fs::path& candidate : {folder / name, folder / ".." / ".." / "win32" / "bin" / name}) {
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate.lexically_normal();
  }
  return {};
}

fs::path FindDefaultPlayer(const fs::path& program) { return FindWindowsProgram(program, "saver.scr"); }

int RunBuild(const Arguments& args, const CommandContext& context) {
  BuildOptions options = ParseBuildOptions(args);
  if (options.Player.empty()) {
    options.Player = FindDefaultPlayer(context.Program);
    if (options.Player.empty()) {
      throw base::Error("no saver.scr beside showpack or in ../../win32/bin; give one with --player SAVER.scr");
    }
  }
  const Manifest manifest = ReadManifest(options.Manifest);
  if (!options.Setup.empty()) {
    // Refused before anything is written.
    options.Installer = SetupProgramOrDefault(options.Installer, context.Program);
    SetupTextsFor(manifest.Contents.Strings, manifest.InstallName);
  }
  WriteShowFile(options.Player, manifest.Contents, options.Output);
  context.Out << "wrote " << options.Output.string() << ": " << manifest.Contents.Pictures.size() << " pictures, "
              << manifest.Contents.Melodies.size() << " melodies, " << fs::file_size(options.Output) << " bytes\n";
  if (!options.Setup.empty()) {
    WriteSetupFile(options.Installer, options.Output, manifest.InstallName, options.Setup, context.Out);
  }
  return 0;
}

}  // namespace showpack

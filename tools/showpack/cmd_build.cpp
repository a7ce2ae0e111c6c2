// showpack build MANIFEST -o OUT.scr [--player SAVER.scr] [--setup SETUP_OUT.exe [--installer SETUP.exe]]
#include <algorithm>
#include <optional>
#include <string_view>

#include "tools/showpack/commands.h"
#include "tools/showpack/manifest.h"
#include "tools/showpack/message_text.h"
#include "tools/showpack/option_table.h"
#include "tools/showpack/setup_file.h"
#include "tools/showpack/show_file.h"
#include "tools/showpack/utf8_path.h"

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
    {"-o", true, [](BuildOptions& o, const std::string& v) { o.Output = PathFromUtf8(v); }},
    {"--player", true, [](BuildOptions& o, const std::string& v) { o.Player = PathFromUtf8(v); }},
    {"--setup", true, [](BuildOptions& o, const std::string& v) { o.Setup = PathFromUtf8(v); }},
    {"--installer", true, [](BuildOptions& o, const std::string& v) { o.Installer = PathFromUtf8(v); }},
};

BuildOptions ParseBuildOptions(const Arguments& args) {
  BuildOptions options;
  ParseOptionTable<BuildOptions>(args, kBuildOptions, options, [](BuildOptions& o, const std::string& arg) {
    if (!o.Manifest.empty()) throw UsageError("unexpected argument " + arg);
    o.Manifest = PathFromUtf8(arg);
  });
  if (options.Manifest.empty()) throw UsageError("the manifest is missing");
  if (options.Output.empty()) throw UsageError("the output file is missing (-o OUT.scr)");
  if (!options.Installer.empty() && options.Setup.empty()) throw UsageError("--installer needs --setup SETUP_OUT.exe");
  return options;
}

// Where converted pictures wait until they are packed: a folder beside the output, removed
// whatever happens.
class ScratchFolder {
 public:
  explicit ScratchFolder(const fs::path& output) : path_(output) {
    path_ += ".pictures.partial";
    std::error_code error;
    fs::remove_all(path_, error);
    if (!fs::create_directory(path_, error)) {
      throw base::IoError("Cannot create the folder \"" + path_.string() + "\": " + error.message());
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The preview the manifest asks for: its own file, the first picture that can be drawn here, or none.
std::optional<package::MemberSource> MakeShowPreview(const Manifest& manifest, const fs::path& manifestFile) {
  const PictureJob* source = nullptr;
  if (manifest.Preview == PreviewChoice::File) source = &manifest.PreviewFile;
  if (manifest.Preview == PreviewChoice::FirstPicture) {
    const auto first = std::ranges::find_if(manifest.Pictures, [](const PictureJob& p) { return CanMakePreviewFrom(p.File); });
    if (first != manifest.Pictures.end()) source = &*first;
  }
  if (source == nullptr) return std::nullopt;
  try {
    return MakePreview(source->File, manifest.Options.BackColor);
  } catch (const PictureFileError& e) {
    throw ManifestError(manifestFile.string(), source->Line,
                        "cannot make the preview from \"" + Shortened(source->File.filename().string()) + "\": " + e.what());
  }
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

  const ScratchFolder scratch(options.Output);
  std::vector<PictureJob> jobs = manifest.Pictures;
  if (manifest.Background) jobs.push_back(*manifest.Background);
  PreparedShow prepared =
      PrepareShowPictures(jobs, manifest.Options, options.Manifest, scratch.Path(), {context.Out, context.Terminal});
  package::ShowContents contents = manifest.Contents;
  for (size_t i = 0; i < manifest.Pictures.size(); ++i) contents.Pictures.push_back(std::move(prepared.Pictures[i].Member));
  if (manifest.Background) contents.Background = std::move(prepared.Pictures.back().Member);
  contents.Preview = MakeShowPreview(manifest, options.Manifest);
  WriteShowFile(options.Player, contents, options.Output);
  context.Out << FormatTotals(prepared.Totals) << "\n";
  context.Out << "wrote " << options.Output.string() << ": " << contents.Pictures.size() << " pictures, "
              << contents.Melodies.size() << " melodies, " << fs::file_size(options.Output) << " bytes\n";
  if (!options.Setup.empty()) {
    WriteSetupFile(options.Installer, options.Output, manifest.InstallName, options.Setup, context.Out);
  }
  return 0;
}

}  // namespace showpack

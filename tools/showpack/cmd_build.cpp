// showpack build MANIFEST [-o OUT.scr] [--player SAVER.scr] [--setup SETUP_OUT.exe [--installer SETUP.exe]]
//   [--skip-unreadable]
#include <string_view>

#include "builder/build_show.h"
#include "builder/message_text.h"
#include "builder/path_text.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/option_table.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

// Filled by the option table and by the one positional argument; RunBuild later fills the outputs
// still empty from the manifest's [build] section.
struct BuildOptions {
  fs::path Manifest;
  BuildOutputs Outputs;
};

// The rows marked true take the next argument as their value; --skip-unreadable takes none.
const OptionRow<BuildOptions> kBuildOptions[] = {
    {"-o", true, [](BuildOptions& o, const std::string& v) { o.Outputs.Show = PathOfUtf8(v); }},
    {"--player", true, [](BuildOptions& o, const std::string& v) { o.Outputs.Player = PathOfUtf8(v); }},
    {"--setup", true, [](BuildOptions& o, const std::string& v) { o.Outputs.Setup = PathOfUtf8(v); }},
    {"--installer", true, [](BuildOptions& o, const std::string& v) { o.Outputs.Installer = PathOfUtf8(v); }},
    {"--skip-unreadable", false, [](BuildOptions& o, const std::string&) { o.Outputs.SkipUnreadable = true; }},
};

// "[ 37/300] IMG_1234.HEIC 4032x3024 -> 2880x2160", or "... 1920x1080 kept".
std::string ProgressLine(const PictureProgress& picture) {
  const auto sizeText = [](PictureSize size) { return std::to_string(size.Width) + "x" + std::to_string(size.Height); };
  const std::string total = std::to_string(picture.Count);
  std::string number = std::to_string(picture.Index + 1);
  // Pads the number to the width of the total so the lines align: picture 37 of 300 gives "[
  // 37/300]".
  number.insert(0, total.size() - number.size(), ' ');
  std::string line = "[" + number + "/" + total + "] " + Shortened(picture.Name);
  // The stored size is printed only when it is known, that is, when its width is above 0.
  if (picture.Stored.Width > 0) line += " " + sizeText(picture.Stored);
  // A picture that was kept prints "kept"; any other shows its packed size after an arrow.
  line += picture.Kept ? " kept" : " -> " + sizeText(picture.Packed);
  return line;
}

// On a terminal one progress line rewrites itself; otherwise one line per picture.
class ProgressPrinter : public BuildObserver {
 public:
  explicit ProgressPrinter(const CommandContext& context) : context_(context) {}
  // Ending an open line here means output printed after an exception does not run on from the
  // progress line.
  ~ProgressPrinter() override { EndLine(); }

  void PictureDone(const PictureProgress& picture) override {
    if (context_.Terminal) {
      // "\r" goes back to the start of the line and "\x1b[K" erases whatever a longer previous
      // line left behind.
      context_.Out << "\r" << ProgressLine(picture) << "\x1b[K" << std::flush;
      open_ = true;
    } else {
      context_.Out << ProgressLine(picture) << "\n";
    }
  }
  const std::atomic<bool>& CancelFlag() const override {
    // Uses the context's cancel flag when one is given, and the base observer's otherwise.
    return context_.Cancel != nullptr ? *context_.Cancel : BuildObserver::CancelFlag();
  }
  // open_ is cleared here, so a second call, such as the one the destructor makes, prints nothing.
  void EndLine() {
    if (open_) context_.Out << "\n";
    open_ = false;
  }

 private:
  const CommandContext& context_;
  bool open_ = false;
};

}  // namespace

int RunBuild(const Arguments& args, const CommandContext& context) {
  BuildOptions options;
  ParseOptionTable<BuildOptions>(args, kBuildOptions, options, [](BuildOptions& o, const std::string& arg) {
    // Only one positional argument, the manifest, is accepted.
    if (!o.Manifest.empty()) throw UsageError("unexpected argument " + arg);
    o.Manifest = PathOfUtf8(arg);
  });
  if (options.Manifest.empty()) throw UsageError("the manifest is missing");
  BuildOutputs& outputs = options.Outputs;
  // --installer only chooses the program the setup is built from, so it needs --setup.
  if (!outputs.Installer.empty() && outputs.Setup.empty()) throw UsageError("--installer needs --setup SETUP_OUT.exe");
  const Manifest manifest = ReadManifest(options.Manifest);
  // The manifest's [build] section names the outputs the command line does not.
  if (outputs.Show.empty()) outputs.Show = manifest.Output;
  if (outputs.Setup.empty()) outputs.Setup = manifest.Setup;
  // Checked after the fallback to the manifest, so either source is enough.
  if (outputs.Show.empty()) {
    throw UsageError("the output file is missing (-o OUT.scr, or \"output = NAME.scr\" in the manifest's [build])");
  }
  if (outputs.Player.empty()) {
    // An empty result means no player was found in the places FindDefaultPlayer searches.
    outputs.Player = FindDefaultPlayer(context.Program);
    if (outputs.Player.empty()) {
      throw base::Error("no saver.scr beside showpack or in ../../win32/bin; give one with --player SAVER.scr");
    }
  }
  // A setup requested from either source gets its installer from SetupProgramOrDefault, starting
  // from whatever --installer gave.
  if (!outputs.Setup.empty()) outputs.Installer = SetupProgramOrDefault(outputs.Installer, context.Program);

  ProgressPrinter progress(context);
  const BuildReport report = BuildShow(manifest, outputs, progress);
  // Closes the progress line so the warnings begin on a line of their own.
  progress.EndLine();
  // Each skipped picture gets its own warning, followed by a single count of all of them.
  for (const UnreadablePicture& skipped : report.Skipped) {
    context.Out << "warning: " << skipped.Message(manifest.File) << "\n";
  }
  if (!report.Skipped.empty()) {
    context.Out << "warning: " << CountOf(report.Skipped.size(), "picture", "pictures")
                << " left out: they cannot be read\n";
  }
  context.Out << FormatTotals(report.Totals) << "\n";
  context.Out << "wrote " << Utf8OfPath(outputs.Show) << ": " << CountOf(report.Pictures, "picture", "pictures") << ", "
              << CountOf(report.Melodies, "melody", "melodies") << ", " << report.ShowBytes << " bytes\n";
  if (report.Setup) {
    context.Out << "wrote " << Utf8OfPath(outputs.Setup) << ": installs " << report.Setup->InstallName << ", "
                << report.SetupBytes << " bytes\n";
  }
  return 0;
}

}  // namespace showpack

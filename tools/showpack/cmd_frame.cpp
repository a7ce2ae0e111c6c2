// showpack frame: the first frame of a player file's full-screen show, composed as the player
// composes it for a screen of the given size (stored settings: none), written as a BMP.
#include <charconv>
#include <string_view>

#include "player/pictures/bmp_writer.h"
#include "player/show/ss_window.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/headless_show_host.h"
#include "tools/showpack/utf8_path.h"

namespace showpack {

namespace {

int32_t ParseSide(std::string_view text) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 16384)
    throw UsageError("bad size \"" + std::string(text) + "\"");
  return value;
}

}  // namespace

int RunFrame(const Arguments& args, const CommandContext& context) {
  std::vector<std::string> files;
  int32_t width = 1024, height = 768;
  for (size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--size") {
      if (k + 1 >= args.size()) throw UsageError("--size needs a value");
      const std::string_view size = args[++k];
      const size_t x = size.find('x');
      if (x == std::string_view::npos) throw UsageError("--size wants WxH");
      width = ParseSide(size.substr(0, x));
      height = ParseSide(size.substr(x + 1));
    } else {
      files.push_back(args[k]);
    }
  }
  if (files.size() != 2) throw UsageError("want a player file and an output file");

  HeadlessShowHost host(PathFromUtf8(files[0]), width, height);
  show::TSSWindow window(host);
  window.ScreenSaverMainSaverActive();
  window.FormCreate();
  if (!host.Messages.empty()) throw base::Error(host.Messages);
  pictures::WriteBmp24(files[1], window.Image);
  context.Out << "frame " << width << "x" << height << " of " << files[0] << " written to " << files[1] << "\n";
  return 0;
}

}  // namespace showpack

// showpack frame: a frame of a player file's full-screen show, composed as the player composes
// it for a screen of the given size (stored settings: none), written as a BMP or a PNG.
#include "player/show/show.h"
#include "tools/showpack/bmp_file.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/headless_show_host.h"
#include "tools/showpack/message_text.h"
#include "tools/showpack/option_table.h"
#include "tools/showpack/path_text.h"

namespace showpack {

namespace {

constexpr int32_t kMaxSide = 16384;

struct Options {
  std::vector<std::string> Files;
  pictures::PictureSize Size{1024, 768};
  int32_t Picture = 1;  // 1-based, in the show's order
};

const OptionRow<Options> kOptions[] = {
    {"--size", true, [](Options& o, const std::string& v) { o.Size = SizeOption("--size", v, kMaxSide); }},
    {"--picture", true,
     [](Options& o, const std::string& v) { o.Picture = NumberOption("--picture", v, 1, 999999); }},
};

}  // namespace

int RunFrame(const Arguments& args, const CommandContext& context) {
  Options o;
  ParseOptionTable<Options>(args, kOptions, o, [](Options& options, const std::string& arg) {
    options.Files.push_back(arg);
  });
  if (o.Files.size() != 2) throw UsageError("want a player file and an output file");

  HeadlessShowHost host(PathOfUtf8(o.Files[0]), o.Size.Width, o.Size.Height);
  show::Show slideshow(host);
  slideshow.EnterMode(show::Mode::FullScreen);
  slideshow.Start();
  if (!host.Messages.empty()) throw base::Error(host.Messages);
  if (o.Picture > 1) {
    const size_t count = slideshow.Loaded().PictureTable.size();
    if (size_t(o.Picture) > count) {
      throw base::Error("--picture " + std::to_string(o.Picture) + ": the show has only " +
                        CountOf(count, "picture", "pictures"));
    }
    slideshow.ShowPictureAtOnce(o.Picture - 1);
  }
  WriteBmpOrPng(PathOfUtf8(o.Files[1]), slideshow.Surface());
  context.Out << "frame " << o.Size.Width << "x" << o.Size.Height << " of " << o.Files[0] << " written to "
              << o.Files[1] << "\n";
  return 0;
}

}  // namespace showpack

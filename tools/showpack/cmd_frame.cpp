// showpack frame: a frame of a player file's full-screen show, composed as the player composes
// it for a screen of the given size (stored settings: none), written as a BMP or a PNG.
#include "builder/bmp_file.h"
#include "builder/message_text.h"
#include "builder/path_text.h"
#include "builder/show_frame.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/option_table.h"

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

  WriteBmpOrPng(PathOfUtf8(o.Files[1]), ComposeShowFrame(PathOfUtf8(o.Files[0]), o.Size.Width, o.Size.Height, o.Picture));
  context.Out << "frame " << o.Size.Width << "x" << o.Size.Height << " of " << o.Files[0] << " written to "
              << o.Files[1] << "\n";
  return 0;
}

}  // namespace showpack

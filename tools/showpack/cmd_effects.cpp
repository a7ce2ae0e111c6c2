// showpack effects OUTDIR [--size WxH] [--steps N] [--only LIST]: the effect gallery. For each
// effect, a strip of frames of one run (NNN-name.bmp) and its animation (NNN-name.gif).
#include <filesystem>

#include "builder/bmp_file.h"
#include "builder/gallery.h"
#include "builder/gif_writer.h"
#include "builder/path_text.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/option_table.h"

namespace showpack {
namespace {

// Frame counts passed to RecordRun: a strip shows fewer frames of the run than the animation does.
constexpr int32_t kStripFrames = 8;   // intermediate frames in a strip
constexpr int32_t kGifFrames = 40;    // intermediate frames in an animation
constexpr int32_t kGifDelay = 5;      // centiseconds between them
// GIF delays count in centiseconds, so the first and the last frame each stay for one second.
constexpr int32_t kGifHold = 100;     // on the first and the last frame

struct Options {
  std::filesystem::path Folder;
  int32_t Width = 200;
  int32_t Height = 150;
  int32_t Steps = 32;
  std::vector<int32_t> Effects;
};

// The largest width or height that --size accepts.
constexpr int32_t kMaxSide = 4096;

const OptionRow<Options> kOptions[] = {
    {"--size", true,
     [](Options& o, const std::string& v) {
       const pictures::PictureSize size = SizeOption("--size", v, kMaxSide);
       o.Width = size.Width;
       o.Height = size.Height;
     }},
    {"--steps", true, [](Options& o, const std::string& v) { o.Steps = NumberOption("--steps", v, 1, 10000); }},
    {"--only", true,
     [](Options& o, const std::string& v) {
       // A UsageError passes through unchanged; any other base::Error from the range parser is
       // rethrown as a UsageError, so it is reported as a command-line mistake.
       try {
         o.Effects = ParseEffectRanges(v);
       } catch (const UsageError&) {
         throw;
       } catch (const base::Error& e) {
         throw UsageError(e.what());
       }
     }},
};

Options ParseOptions(const Arguments& args) {
  Options o;
  ParseOptionTable<Options>(args, kOptions, o, [](Options& options, const std::string& arg) {
    // The single positional argument is the output folder.
    if (!options.Folder.empty()) throw UsageError("unexpected argument \"" + arg + "\"");
    options.Folder = PathOfUtf8(arg);
  });
  if (o.Folder.empty()) throw UsageError("no output folder given");
  if (o.Effects.empty()) {
    // Without --only, effects 1 to 108 are drawn in order.
    for (int32_t e = 1; e <= 108; ++e) o.Effects.push_back(e);
  }
  return o;
}

}  // namespace

int RunEffects(const Arguments& args, const CommandContext& context) {
  const Options o = ParseOptions(args);
  std::filesystem::create_directories(o.Folder);
  // The two pictures are made once and reused for each effect.
  const raster::Bitmap oldFrame = GalleryOldPicture(o.Width, o.Height);
  const raster::Bitmap newFrame = GalleryNewPicture(o.Width, o.Height);
  for (int32_t effect : o.Effects) {
    const std::string stem = GalleryFileStem(effect);
    // Each effect is run twice over the same pictures: with kStripFrames frames for the BMP strip,
    // then with kGifFrames frames for the animation.
    const auto strip = RecordRun(effect, oldFrame, newFrame, o.Steps, kStripFrames);
    const std::filesystem::path bmp = o.Folder / (stem + ".bmp");
    WriteBmp24(bmp, ComposeStrip(strip, 4));

    const auto frames = RecordRun(effect, oldFrame, newFrame, o.Steps, kGifFrames);
    std::vector<GifFrame> animation;
    for (size_t i = 0; i < frames.size(); ++i) {
      // The first and the last frame are held for kGifHold; the frames between them use kGifDelay.
      const bool held = i == 0 || i + 1 == frames.size();
      animation.push_back(GifFrame{&frames[i], held ? kGifHold : kGifDelay});
    }
    const std::filesystem::path gif = o.Folder / (stem + ".gif");
    WriteAnimatedGif(gif.string(), animation);
    // Prints both written paths, one per line.
    context.Out << bmp.string() << "\n" << gif.string() << "\n";
  }
  return 0;
}

}  // namespace showpack

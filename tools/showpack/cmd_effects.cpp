// showpack effects OUTDIR [--size WxH] [--steps N] [--only LIST]: the effect gallery. For each
// effect, a strip of frames of one run (NNN-name.bmp) and its animation (NNN-name.gif).
#include <charconv>
#include <filesystem>

#include "tools/showpack/bmp_file.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/gallery.h"
#include "tools/showpack/gif_writer.h"

namespace showpack {
namespace {

constexpr int32_t kStripFrames = 8;   // intermediate frames in a strip
constexpr int32_t kGifFrames = 40;    // intermediate frames in an animation
constexpr int32_t kGifDelay = 5;      // centiseconds between them
constexpr int32_t kGifHold = 100;     // on the first and the last frame

int32_t ParseNumber(std::string_view text, std::string_view what, int32_t low, int32_t high) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw UsageError(std::string(what) + " must be a number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", not \"" + std::string(text) + "\"");
  }
  return value;
}

struct Options {
  std::filesystem::path Folder;
  int32_t Width = 200;
  int32_t Height = 150;
  int32_t Steps = 32;
  std::vector<int32_t> Effects;
};

Options ParseOptions(const Arguments& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--size" && hasValue) {
      const std::string& v = args[++i];
      const size_t x = v.find('x');
      if (x == std::string::npos) throw UsageError("--size takes WIDTHxHEIGHT, not \"" + v + "\"");
      o.Width = ParseNumber(std::string_view(v).substr(0, x), "The width", 1, 4096);
      o.Height = ParseNumber(std::string_view(v).substr(x + 1), "The height", 1, 4096);
    } else if (a == "--steps" && hasValue) {
      o.Steps = ParseNumber(args[++i], "--steps", 1, 10000);
    } else if (a == "--only" && hasValue) {
      try {
        o.Effects = ParseEffectRanges(args[++i]);
      } catch (const UsageError&) {
        throw;
      } catch (const base::Error& e) {
        throw UsageError(e.what());
      }
    } else if (!a.empty() && a[0] != '-' && o.Folder.empty()) {
      o.Folder = a;
    } else {
      throw UsageError("unexpected argument \"" + a + "\"");
    }
  }
  if (o.Folder.empty()) throw UsageError("no output folder given");
  if (o.Effects.empty()) {
    for (int32_t e = 1; e <= 108; ++e) o.Effects.push_back(e);
  }
  return o;
}

}  // namespace

int RunEffects(const Arguments& args, const CommandContext& context) {
  const Options o = ParseOptions(args);
  std::filesystem::create_directories(o.Folder);
  const raster::Bitmap oldFrame = GalleryOldPicture(o.Width, o.Height);
  const raster::Bitmap newFrame = GalleryNewPicture(o.Width, o.Height);
  for (int32_t effect : o.Effects) {
    const std::string stem = GalleryFileStem(effect);
    const auto strip = RecordRun(effect, oldFrame, newFrame, o.Steps, kStripFrames);
    const std::filesystem::path bmp = o.Folder / (stem + ".bmp");
    WriteBmp24(bmp, ComposeStrip(strip, 4));

    const auto frames = RecordRun(effect, oldFrame, newFrame, o.Steps, kGifFrames);
    std::vector<GifFrame> animation;
    for (size_t i = 0; i < frames.size(); ++i) {
      const bool held = i == 0 || i + 1 == frames.size();
      animation.push_back(GifFrame{&frames[i], held ? kGifHold : kGifDelay});
    }
    const std::filesystem::path gif = o.Folder / (stem + ".gif");
    WriteAnimatedGif(gif.string(), animation);
    context.Out << bmp.string() << "\n" << gif.string() << "\n";
  }
  return 0;
}

}  // namespace showpack

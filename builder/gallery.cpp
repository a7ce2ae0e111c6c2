/*
 * Builds the effect gallery's pictures: two generated frames, recorded runs of a stepped
 * transition between them, the strip that joins a run's frames, file stems and the parsed
 * effect-range argument. Every run starts through BeginGalleryRun with one fixed seed, and
 * RecordRun relies on that to step an effect twice and get the same count and pixels both times.
 */
#include "builder/gallery.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/error.h"
#include "raster/blit.h"
#include "transitions/effect_names.h"
#include "transitions/transition.h"

namespace showpack {
namespace {

using raster::Bitmap;
using raster::PixelFromRgb;

constexpr uint32_t kGallerySeed = 20260101;

// A run stepped to its end: its number of steps (pauses), and the target after every
// `every`-th one.
struct SampledRun {
  int32_t Steps = 0;
  std::vector<Bitmap> Frames;
};

SampledRun Run(int32_t effect, const Bitmap& oldFrame, const Bitmap& newFrame, int32_t steps,
               int32_t every, Bitmap& target) {
  SampledRun run;
  transitions::SteppedTransition change;
  BeginGalleryRun(change, effect, oldFrame, newFrame, steps);
  // Each true return of Step is one step; with `every` at 0 nothing is kept. Finish completes the
  // run, and its final frame goes to `target`.
  while (change.Step()) {
    ++run.Steps;
    if (every > 0 && run.Steps % every == 0) run.Frames.push_back(change.Shown());
  }
  change.Finish();
  target = change.Shown();
  return run;
}

}  // namespace

void BeginGalleryRun(transitions::SteppedTransition& run, int32_t effect, const Bitmap& oldFrame,
                     const Bitmap& newFrame, int32_t steps) {
  // Stops whatever run `run` held before its frames are replaced; the seed is set before Begin,
  // which starts from it.
  run.Cancel();
  run.Shown() = oldFrame;
  run.Incoming() = newFrame;
  run.Random().Seed = kGallerySeed;
  run.Begin(effect, steps);
}

Bitmap GalleryOldPicture(int32_t width, int32_t height) {
  Bitmap b(width, height);
  // Cells are a twelfth of the width but at least 4 pixels, for example 10 at width 120; max(1,
  // height - 1) keeps a one-row picture from dividing by zero, and levels run from 40 to 195.
  const int32_t cell = std::max(4, width / 12);
  for (int32_t y = 0; y < height; ++y) {
    const auto level = uint8_t(40 + (y * 31 / std::max(1, height - 1)) * 5);  // 32 levels
    for (int32_t x = 0; x < width; ++x) {
      const bool dark = ((x / cell) + (y / cell)) % 2 == 0;
      b.Set(x, y, dark ? PixelFromRgb(20, uint8_t(level / 2), level)
                       : PixelFromRgb(uint8_t(level / 2), level, 230));
    }
  }
  return b;
}

Bitmap GalleryNewPicture(int32_t width, int32_t height) {
  Bitmap b(width, height);
  // Bands are a tenth of the width, at least 4, centred a third of the way across and down; int64
  // keeps the squared distances from overflowing.
  const int64_t ring = std::max(4, width / 10);
  const int64_t cx = width / 3, cy = height / 3;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const auto level = uint8_t(60 + (x * 31 / std::max(1, width - 1)) * 6);  // 32 levels
      const int64_t dx = x - cx, dy = y - cy;
      int64_t r = 0;
      while ((r + 1) * (r + 1) * ring * ring <= dx * dx + dy * dy) ++r;
      b.Set(x, y, r % 2 == 0 ? PixelFromRgb(250, level, 30) : PixelFromRgb(level, 40, 40));
    }
  }
  return b;
}

std::vector<Bitmap> RecordRun(int32_t effect, const Bitmap& oldFrame, const Bitmap& newFrame,
                              int32_t steps, int32_t intermediates) {
  Bitmap target;
  // A first pass only counts the steps, so the spacing is known before any frame is kept.
  const int32_t total = Run(effect, oldFrame, newFrame, steps, 0, target).Steps;
  // This divides the total by intermediates + 1, rounded up: 100 steps and 4 intermediates give
  // 20, sampling steps 20, 40, 60, 80 and 100; the loop below keeps the first four, and the final
  // frame comes from Finish.
  const int32_t every = std::max(1, (total + intermediates) / (intermediates + 1));
  SampledRun run = Run(effect, oldFrame, newFrame, steps, every, target);
  std::vector<Bitmap> frames;
  frames.reserve(run.Frames.size() + 2);
  frames.push_back(oldFrame);
  for (Bitmap& frame : run.Frames) {
    // frames already holds the old frame, so at most `intermediates` samples follow it.
    if (int32_t(frames.size()) > intermediates) break;
    frames.push_back(std::move(frame));
  }
  frames.push_back(target);
  return frames;
}

Bitmap ComposeStrip(const std::vector<Bitmap>& frames, int32_t gap) {
  int32_t width = 0, height = 0;
  for (const Bitmap& f : frames) {
    // The gap is added only after the first frame; frames are top-aligned, and any space below a
    // shorter frame shows the dark fill.
    width += f.Width() + (width > 0 ? gap : 0);
    height = std::max(height, f.Height());
  }
  Bitmap strip(width, height, PixelFromRgb(24, 24, 24));
  int32_t x = 0;
  for (const Bitmap& f : frames) {
    raster::Draw(strip, x, 0, f);
    x += f.Width() + gap;
  }
  return strip;
}

std::string GalleryFileStem(int32_t effect) {
  std::string stem = std::to_string(effect);
  // Pads the number to three digits, so 7 becomes "007".
  stem.insert(0, stem.size() < 3 ? 3 - stem.size() : 0, '0');
  const std::string_view name = effect == 0 ? std::string_view("plain copy")
                                            : transitions::EffectName(effect);
  std::string slug;
  // Letters and digits are kept in lower case, and each run of other characters becomes one dash,
  // never a leading one; a name such as "Box In" for effect 5 would give "005-box-in".
  for (char ch : name.empty() ? std::string_view("unnamed") : name) {
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      slug += char(std::tolower(static_cast<unsigned char>(ch)));
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  return stem + "-" + slug;
}

std::vector<int32_t> ParseEffectRanges(std::string_view text) {
  auto number = [&text](std::string_view item) {
    int32_t value = -1;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc() || end != item.data() + item.size() || value < 0 ||
        value > transitions::kLastEffect) {
      throw base::Error("\"" + std::string(item) + "\" in \"" + std::string(text) +
                        "\" is not an effect number 0..108");
    }
    return value;
  };
  std::vector<int32_t> effects;
  size_t start = 0;
  // Items are split at commas without trimming, so a space makes an item fail, and empty text or a
  // trailing comma gives an empty item that throws; repeats are kept, and 0, the plain copy, is
  // allowed.
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view item = text.substr(start, comma - start);
    const size_t dash = item.find('-');
    const int32_t first = number(item.substr(0, dash));
    const int32_t last = dash == std::string_view::npos ? first : number(item.substr(dash + 1));
    if (last < first) throw base::Error("Empty range \"" + std::string(item) + "\"");
    for (int32_t e = first; e <= last; ++e) effects.push_back(e);
    start = comma + 1;
  }
  return effects;
}

}  // namespace showpack

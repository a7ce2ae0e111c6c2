// What a caption costs, run on demand (not a test): one 24-megapixel JPEG prepared as a show's
// picture (EXIF date read, shrunk to the default 3840 × 2160 or kept at its size, quality 90),
// with and without a two-line caption. `ratio` is the time with a caption over the time without.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

#include "player/pictures/tests/picture_fixtures.h"
#include "tools/showpack/picture_preparation.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path path = fs::temp_directory_path() / ("showpack-caption-bench-" + std::to_string(::getpid()));
    fs::create_directories(path);
    const auto jpeg = pictures::fixtures::EncodeJpeg(pictures::fixtures::MakePhoto(6000, 4000, 7),
                                                     pictures::fixtures::JpegKind::Color, 92);
    std::ofstream(path / "photo.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    return path;
  }();
  return folder;
}

struct RemoveFolder {
  ~RemoveFolder() {
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
  }
} removeFolder;

double PrepareSeconds(const showpack::PictureOptions& options, const std::optional<showpack::PictureCaption>& caption) {
  const Clock::time_point start = Clock::now();
  showpack::PreparePicture(Folder() / "photo.jpg", Folder() / "out.jpg", options, caption);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// state.range(0): 1 shrinks to the default largest size, 0 keeps the 24 megapixels.
void CaptionCost(benchmark::State& state) {
  showpack::PictureOptions options;
  if (state.range(0) == 0) options.MaxSize.reset();
  const showpack::PictureCaption caption{"{file}\nPicture {n} of {count}",
                                         showpack::CaptionFields{std::nullopt, "photo", "photos", "Show", 7, 40}};
  PrepareSeconds(options, caption);  // fonts loaded once, as in any build
  double with = 0, without = 0;
  for (auto _ : state) {
    const double seconds = PrepareSeconds(options, caption);
    state.SetIterationTime(seconds);
    with += seconds;
    without += PrepareSeconds(options, std::nullopt);
  }
  const double n = double(state.iterations());
  state.counters["without_ms"] = without * 1000 / n;
  state.counters["with_ms"] = with * 1000 / n;
  state.counters["ratio"] = with / without;
}

}  // namespace

BENCHMARK(CaptionCost)->Arg(1)->Arg(0)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

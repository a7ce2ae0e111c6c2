// What a caption costs, run on demand (not a test): one 24-megapixel JPEG prepared as a show's
// picture (EXIF date read, shrunk to the default 3840 × 2160, or to 5999 × 4000 so that the
// caption is drawn at nearly full size; quality 90), with and without a two-line caption: the
// JPEG is converted either way, as it is larger than the largest size. `ratio` is the process CPU
// time with a caption over the time without, which a busy machine disturbs less than the wall
// time (`wall_ratio`).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "builder/picture_preparation.h"
#include "player/pictures/tests/picture_fixtures.h"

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

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Cost {
  double Cpu = 0;
  double Wall = 0;
};

Cost Prepare(const showpack::PictureOptions& options, const std::optional<showpack::PictureCaption>& caption) {
  const double cpu = CpuSeconds();
  const Clock::time_point start = Clock::now();
  showpack::PreparePicture(Folder() / "photo.jpg", Folder() / "out.jpg", options, caption);
  return {CpuSeconds() - cpu, std::chrono::duration<double>(Clock::now() - start).count()};
}

// state.range(0): 1 shrinks to the default largest size, 0 keeps (nearly) the 24 megapixels.
void CaptionCost(benchmark::State& state) {
  showpack::PictureOptions options;
  if (state.range(0) == 0) options.MaxSize = showpack::PictureSize{5999, 4000};
  const showpack::PictureCaption caption{"{file}\nPicture {n} of {count}",
                                         showpack::CaptionFields{std::nullopt, "photo", "photos", "Show", 7, 40}};
  Prepare(options, caption);  // fonts loaded once, as in any build
  Cost with, without;
  for (auto _ : state) {
    const Cost one = Prepare(options, caption);
    state.SetIterationTime(one.Cpu);
    with.Cpu += one.Cpu;
    with.Wall += one.Wall;
    const Cost plain = Prepare(options, std::nullopt);
    without.Cpu += plain.Cpu;
    without.Wall += plain.Wall;
  }
  const double n = double(state.iterations());
  state.counters["without_cpu_ms"] = without.Cpu * 1000 / n;
  state.counters["with_cpu_ms"] = with.Cpu * 1000 / n;
  state.counters["ratio"] = with.Cpu / without.Cpu;
  state.counters["wall_ratio"] = with.Wall / without.Wall;
}

}  // namespace

BENCHMARK(CaptionCost)->Arg(1)->Arg(0)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

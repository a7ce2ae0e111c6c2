// showpack on a folder of phone-sized photos, run on demand (not a test):
//  - `showpack build` with the defaults (3840 × 2160, quality 90, two workers) over 40
//    generated 24-megapixel JPEGs, against vipsthumbnail run over the same files one after
//    another with the same size and quality: wall time (`ratio`) and peak resident memory
//    (`memory_ratio`, against the largest single vipsthumbnail), both from /usr/bin/time -v;
//  - the player's picture tick (timer tick to the first transition step, 1920 × 1080) on the
//    built show, against the same show packed from the original photos.
// Needs showpack beside this program, vipsthumbnail and /usr/bin/time (scripts/install-deps.sh).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "package/package_writer.h"
#include "player/pictures/tests/picture_fixtures.h"
#include "player/show/bench/bench_folder.h"
#include "player/show/bench/tick_timer.h"
#include "player/show/tests/show_fixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPhotoCount = 40;
constexpr int kQuality = 90;
constexpr const char* kMaxSize = "3840x2160";
constexpr double kMiB = 1024.0 * 1024.0;

// The photos, the manifest and the built shows, removed when the program ends.
class Workspace {
 public:
  Workspace() {
    const fs::path& root = folder_.Root();
    fs::create_directories(root / "photos");
    for (int i = 1; i <= kPhotoCount; ++i) {
      const auto jpeg = pictures::fixtures::EncodeJpeg(pictures::fixtures::MakePhoto(6000, 4000, uint32_t(i)),
                                                       pictures::fixtures::JpegKind::Color, 92);
      char name[32];
      std::snprintf(name, sizeof name, "photo-%02d.jpg", i);
      std::ofstream(root / "photos" / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
    std::ofstream(root / "photos/show.ini") << "[pictures]\npicture = *.jpg\n";
    std::ofstream(root / "saver.scr") << "MZ stands in for the player program";
  }
  const fs::path& Root() const { return folder_.Root(); }

 private:
  show::bench::BenchFolder folder_{"showpack-bench"};
};

Workspace& Files() {
  static Workspace workspace;
  return workspace;
}

struct Run {
  double Seconds = 0;
  int64_t PeakBytes = 0;
};

// Runs a command under /usr/bin/time -v: its wall time and peak resident size.
Run Timed(const std::string& command) {
  const fs::path report = Files().Root() / "time.txt";
  const Clock::time_point start = Clock::now();
  const int status =
      std::system(("/usr/bin/time -v -o '" + report.string() + "' " + command + " >/dev/null 2>&1").c_str());
  Run run{std::chrono::duration<double>(Clock::now() - start).count(), 0};
  if (status != 0) throw std::runtime_error("failed: " + command);
  std::ifstream in(report);
  const std::string key = "Maximum resident set size (kbytes): ";
  for (std::string line; std::getline(in, line);) {
    const size_t at = line.find(key);
    if (at != std::string::npos) run.PeakBytes = std::stoll(line.substr(at + key.size())) * 1024;
  }
  if (run.PeakBytes == 0) throw std::runtime_error("no peak memory in /usr/bin/time's report");
  return run;
}

fs::path Showpack() {
  return fs::read_symlink("/proc/self/exe").parent_path() / "showpack";
}

fs::path BuiltShow() { return Files().Root() / "built.scr"; }

Run BuildShow() {
  return Timed("'" + Showpack().string() + "' build '" + (Files().Root() / "photos/show.ini").string() + "' -o '" +
               BuiltShow().string() + "' --player '" + (Files().Root() / "saver.scr").string() + "'");
}

void BuildVersusVipsthumbnail(benchmark::State& state) {
  const fs::path thumbnails = Files().Root() / "thumbnails";
  fs::create_directories(thumbnails);
  Run build, thumbnail;
  for (auto _ : state) {
    build = BuildShow();
    thumbnail = {};
    for (const auto& photo : fs::directory_iterator(Files().Root() / "photos")) {
      if (photo.path().extension() != ".jpg") continue;
      const Run one = Timed("vipsthumbnail '" + photo.path().string() + "' --size " + kMaxSize + " -o '" +
                            (thumbnails / "%s.jpg").string() + "[Q=" + std::to_string(kQuality) + ",strip]'");
      thumbnail.Seconds += one.Seconds;
      thumbnail.PeakBytes = std::max(thumbnail.PeakBytes, one.PeakBytes);
    }
    state.SetIterationTime(build.Seconds);
  }
  state.counters["showpack_s"] = build.Seconds;
  state.counters["vipsthumbnail_s"] = thumbnail.Seconds;
  state.counters["ratio"] = build.Seconds / thumbnail.Seconds;
  state.counters["showpack_peak_MiB"] = double(build.PeakBytes) / kMiB;
  state.counters["vipsthumbnail_peak_MiB"] = double(thumbnail.PeakBytes) / kMiB;
  state.counters["memory_ratio"] = double(build.PeakBytes) / double(thumbnail.PeakBytes);
}

// The same photos packed as they are, as a show made before the builder converted them.
const fs::path& OriginalShow() {
  static const fs::path file = [] {
    package::ShowContents show = show::testing::MakeShow(0, 0);
    show.Settings.Stretch = false;
    show.Settings.Resize = true;
    for (const auto& photo : fs::directory_iterator(Files().Root() / "photos")) {
      if (photo.path().extension() == ".jpg") show.Pictures.push_back(package::MemberSource::FromFile(photo.path(), ".jpg"));
    }
    const fs::path out = Files().Root() / "original.scr";
    std::ofstream stream(out, std::ios::binary);
    stream << "MZ stands in for the player program";
    package::AppendPackage(stream, show);
    return out;
  }();
  return file;
}

void TickOnBuiltShow(benchmark::State& state) {
  if (!fs::exists(BuiltShow())) BuildShow();
  show::testing::TickTimer built(BuiltShow(), 1920, 1080);
  show::testing::TickTimer original(OriginalShow(), 1920, 1080);
  double own = 0, reference = 0;
  for (auto _ : state) {
    const double seconds = built.Tick();
    state.SetIterationTime(seconds);
    own += seconds;
    reference += original.Tick();
  }
  const double n = double(state.iterations());
  state.counters["original_ms"] = reference * 1000 / n;
  state.counters["ratio"] = own / reference;
}

}  // namespace

BENCHMARK(BuildVersusVipsthumbnail)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(TickOnBuiltShow)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

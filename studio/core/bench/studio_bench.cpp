// The Studio's picture list on a folder of 1,000 generated photos, run on demand (not a test):
//  - listing: the document made from the folder and its entries read (target: within 1 s);
//  - the grid's rows: every picture's caption, a tenth of them their own and the rest the
//    template's, read as the Pictures page fills (target, with the listing: within 1 s);
//  - one thumbnail (96 × 96 box), made alone;
//  - all 1,000 thumbnails through the queue's two workers, against the bound
//    1.2 × one thumbnail's time × 1,000 / 2 (`ratio` = time / bound; target: at most 1), and
//    the process's CPU time for them against 1,000 single thumbnails' (`cpu_ratio`: the work
//    the queue adds, which a machine busy with other programs does not blur as it blurs time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "player/pictures/tests/picture_fixtures.h"
#include "player/show/bench/bench_folder.h"
#include "studio/core/picture_rows.h"
#include "studio/core/show_document.h"
#include "studio/core/thumbnail_queue.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPictureCount = 1000;
constexpr int kDistinctPhotos = 10;
constexpr showpack::PictureSize kBox{96, 96};

// 1,000 JPEGs of 1600 × 1200 (ten distinct photos, each copied a hundred times), removed when the
// program ends.
class Workspace {
 public:
  Workspace() {
    const fs::path folder = Folder();
    fs::create_directories(folder);
    for (int i = 0; i < kPictureCount; ++i) {
      const fs::path file = folder / ("IMG_" + std::to_string(i + 1) + ".jpg");
      if (i < kDistinctPhotos) {
        const auto jpeg = pictures::fixtures::EncodeJpeg(pictures::fixtures::MakePhoto(1600, 1200, uint32_t(i + 1)),
                                                         pictures::fixtures::JpegKind::Color, 88);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
      } else {
        fs::copy_file(folder / ("IMG_" + std::to_string(i % kDistinctPhotos + 1) + ".jpg"), file);
      }
    }
  }
  fs::path Folder() const { return folder_.Root() / "photos"; }

 private:
  show::bench::BenchFolder folder_{"studio-bench"};
};

Workspace& Files() {
  static Workspace workspace;
  return workspace;
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_ListFolder(benchmark::State& state) {
  const fs::path folder = Files().Folder();
  for (auto _ : state) {
    const studio::ShowDocument document = studio::ShowDocument::FromFolder(folder);
    const auto entries = document.Entries(studio::FileList::Pictures);
    if (entries.size() != size_t(kPictureCount)) state.SkipWithError("the folder did not list every picture");
    benchmark::DoNotOptimize(entries.data());
  }
}
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GridRows(benchmark::State& state) {
  studio::ShowDocument document = studio::ShowDocument::FromFolder(Files().Folder());
  document.SetSetting("show", "caption", "{n} of {count}: {file}");
  std::vector<size_t> own;
  for (size_t index = 0; index < size_t(kPictureCount); index += 10) own.push_back(index);
  document.SetOwnCaption(own, "Our own words");
  for (auto _ : state) {
    const std::vector<studio::PictureRow> rows = studio::PictureRows(document, document.Manifest());
    if (rows.size() != size_t(kPictureCount) || rows[1].Caption.Text != "2 of 1000: IMG_2") {
      state.SkipWithError("the rows are not the pictures' captions");
    }
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_GridRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneThumbnail(benchmark::State& state) {
  const fs::path file = Files().Folder() / "IMG_1.jpg";
  for (auto _ : state) {
    const studio::ThumbnailResult result = studio::MakeThumbnailResult(1, file, kBox, 0xFFFFFF);
    if (!result.Readable) state.SkipWithError(result.Reason.c_str());
    benchmark::DoNotOptimize(result.Pixels.Data());
  }
}
BENCHMARK(BM_OneThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllThumbnails(benchmark::State& state) {
  const fs::path folder = Files().Folder();
  // One thumbnail's time, measured here too, so the bound comes from the same run.
  const auto single = Clock::now();
  const std::clock_t singleCpu = std::clock();
  constexpr int kSingles = 20;
  for (int i = 0; i < kSingles; ++i) {
    studio::MakeThumbnailResult(1, folder / ("IMG_" + std::to_string(i + 1) + ".jpg"), kBox, 0xFFFFFF);
  }
  const double oneSeconds = SecondsSince(single) / kSingles;
  const double oneCpuSeconds = double(std::clock() - singleCpu) / CLOCKS_PER_SEC / kSingles;
  double allSeconds = 0;
  double allCpuSeconds = 0;
  for (auto _ : state) {
    std::mutex mutex;
    std::condition_variable wake;
    bool waiting = false;
    studio::ThumbnailQueue queue([&] {
      const std::lock_guard lock(mutex);
      waiting = true;
      wake.notify_all();
    });
    const auto start = Clock::now();
    const std::clock_t startCpu = std::clock();
    for (int i = 0; i < kPictureCount; ++i) {
      queue.Enqueue(uint64_t(i), folder / ("IMG_" + std::to_string(i + 1) + ".jpg"), kBox);
    }
    size_t delivered = 0;
    while (delivered < size_t(kPictureCount)) {
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return waiting; });
        waiting = false;
      }
      delivered += queue.TakeResults().size();
    }
    allSeconds = SecondsSince(start);
    allCpuSeconds = double(std::clock() - startCpu) / CLOCKS_PER_SEC;
  }
  const double bound = 1.2 * oneSeconds * kPictureCount / double(studio::ThumbnailQueue::kDefaultWorkers);
  state.counters["one_ms"] = oneSeconds * 1000;
  state.counters["bound_ms"] = bound * 1000;
  state.counters["ratio"] = allSeconds / bound;
  state.counters["cpu_ratio"] = allCpuSeconds / (oneCpuSeconds * kPictureCount);
}
BENCHMARK(BM_AllThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

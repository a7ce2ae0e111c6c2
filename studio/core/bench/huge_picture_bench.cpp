// A 30,000 × 30,000 PNG (900 megapixels, 2.5 GB of pixels) through the builder and the Studio,
// run on demand (not a test): the peak resident memory of the process (VmHWM) while the show of
// that one picture is built, while its thumbnail is made for the picture list, and while the
// show preview makes its first frame at 1920 × 1080 (`peak_MiB`; the Studio's target is 200 MB),
// and how far each rose above the resident size before it (`growth_MiB`). The PNG is generated
// once by libvips into a scratch folder (removed at the end); that takes a while.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "builder/build_show.h"
#include "builder/manifest.h"
#include "builder/vips_images.h"
#include "player/show/bench/bench_folder.h"
#include "player/show/bench/resident_memory.h"
#include "studio/core/show_preview.h"
#include "studio/core/thumbnail_queue.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 30000;
constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kStudioLimitMiB = 200;

// The PNG: gradients in three bands, filtered so it stays a few megabytes on disk, not
// interlaced, so a reader can take it in strips as it comes.
class HugePicture {
 public:
  HugePicture() {
    showpack::StartVips();
    const vips::VImage xyz = vips::VImage::xyz(kSide, kSide);
    const vips::VImage x = xyz[0];
    const vips::VImage y = xyz[1];
    const vips::VImage rgb = (x / 120).bandjoin(y / 120).bandjoin((x + y) % 256).cast(VIPS_FORMAT_UCHAR);
    rgb.pngsave(File().c_str(), vips::VImage::option()->set("filter", VIPS_FOREIGN_PNG_FILTER_SUB));
    std::ofstream(folder_.Root() / "saver.scr") << "MZ stands in for the player program";
  }
  fs::path File() const { return folder_.Root() / "huge.png"; }
  fs::path Folder() const { return folder_.Root(); }
  showpack::Manifest Manifest() const {
    return showpack::ParseManifest("[pictures]\npicture = huge.png\n", folder_.Root() / "show.ini");
  }

 private:
  show::bench::BenchFolder folder_{"huge-picture-bench"};
};

const HugePicture& Picture() {
  static HugePicture picture;
  return picture;
}

// Runs `work` once per iteration with the peak counted from the resident size just before it.
void MeasurePeak(benchmark::State& state, const std::function<void()>& work) {
  Picture();
  int64_t peak = 0;
  int64_t growth = 0;
  for (auto _ : state) {
    malloc_trim(0);
    if (!show::bench::ResetPeakResident()) state.SkipWithError("cannot reset the peak resident size");
    const int64_t before = show::bench::StatusBytes("VmRSS");
    work();
    peak = std::max(peak, show::bench::StatusBytes("VmHWM"));
    growth = std::max(growth, show::bench::StatusBytes("VmHWM") - before);
  }
  state.counters["peak_MiB"] = double(peak) / kMiB;
  state.counters["growth_MiB"] = double(growth) / kMiB;
}

void BM_Build(benchmark::State& state) {
  MeasurePeak(state, [] {
    showpack::BuildOutputs outputs;
    outputs.Player = Picture().Folder() / "saver.scr";
    outputs.Show = Picture().Folder() / "huge.scr";
    showpack::BuildObserver observer;
    showpack::BuildShow(Picture().Manifest(), outputs, observer);
  });
}
BENCHMARK(BM_Build)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_Thumbnail(benchmark::State& state) {
  const showpack::PictureSize box{int32_t(state.range(0)), int32_t(state.range(0))};
  MeasurePeak(state, [&] {
    const studio::ThumbnailResult result = studio::MakeThumbnailResult(1, Picture().File(), box, 0xFFFFFF);
    if (!result.Readable) throw std::runtime_error(result.Reason);
  });
  state.counters["limit_MiB"] = kStudioLimitMiB;
}
BENCHMARK(BM_Thumbnail)->Arg(96)->Arg(512)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_PreviewFirstFrame(benchmark::State& state) {
  MeasurePeak(state, [] {
    studio::PreviewPictures pictures(Picture().Manifest(), 1920, 1080);
    benchmark::DoNotOptimize(pictures.Frame(0));
  });
  state.counters["limit_MiB"] = kStudioLimitMiB;
}
BENCHMARK(BM_PreviewFirstFrame)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

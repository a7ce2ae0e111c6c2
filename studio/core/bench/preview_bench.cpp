// The show preview's start on a show of 24-megapixel photos, run on demand (not a test): from
// the request to the first frame on a 1920 × 1080 screen (target: within 300 ms), the picture
// made ready as the build makes it, no larger than the screen, and decoded as the player
// decodes it; with no caption, and with a caption, which every picture then needs converted
// for. The `_exact` runs make the first frame at the show's largest size, as the frame that
// follows the draft is made.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "builder/manifest.h"
#include "player/pictures/tests/picture_fixtures.h"
#include "player/show/bench/bench_folder.h"
#include "studio/core/show_preview.h"

namespace {

namespace fs = std::filesystem;

// Three 6000 × 4000 JPEGs, removed when the program ends.
class PhotoShow {
 public:
  PhotoShow() {
    for (int i = 1; i <= 3; ++i) {
      const auto jpeg = pictures::fixtures::EncodeJpeg(pictures::fixtures::MakePhoto(6000, 4000, uint32_t(i)),
                                                       pictures::fixtures::JpegKind::Color, 88);
      std::ofstream(folder_.Root() / ("IMG_" + std::to_string(i) + ".jpg"), std::ios::binary)
          .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    }
  }
  showpack::Manifest Manifest(const std::string& settings) const {
    return showpack::ParseManifest("[show]\n" + settings + "\n[pictures]\npicture = IMG_*.jpg\n", folder_.Root() / "show.ini");
  }

 private:
  show::bench::BenchFolder folder_{"preview-bench"};
};

const PhotoShow& Photos() {
  static PhotoShow show;
  return show;
}

// `draft`: the first frame as the window starts it, from the picture prepared no larger than
// the screen (its exact frame follows from a worker); without, the exact frame at once.
void BM_PreviewStart(benchmark::State& state, const std::string& settings, bool draft) {
  const showpack::Manifest manifest = Photos().Manifest(settings);
  for (auto _ : state) {
    auto pictures = std::make_shared<studio::PreviewPictures>(manifest, 1920, 1080);
    studio::ShowPreview preview(pictures, studio::PreviewSchedule(pictures->Header(), manifest.Contents.Strings.EffectSelection,
                                                                  int32_t(pictures->Count()), 1920, 1));
    preview.Start(0, nullptr, draft);
    if (preview.ShowingDraft() != draft) state.SkipWithError("the first frame is not the one asked for");
    benchmark::DoNotOptimize(preview.Frame());
  }
}
BENCHMARK_CAPTURE(BM_PreviewStart, no_caption, std::string(), true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_PreviewStart, caption, std::string("caption = {file}"), true)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_PreviewStart, no_caption_exact, std::string(), false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_PreviewStart, caption_exact, std::string("caption = {file}"), false)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

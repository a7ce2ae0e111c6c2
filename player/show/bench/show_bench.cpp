// The show's loading and picture pipeline against the libraries and sizes it is held to. Each
// comparison times both sides in the same iterations, one after the other, so the ratio counter
// sees the same machine load on both:
//  - a 24-megapixel JPEG member extracted, decoded and drawn fitted on a 1920 × 1080 frame,
//    against libjpeg decoding the same file at the same scale;
//  - the load on a 500 MB package against the same on a 1 MB one;
//  - the peak memory growth of the load plus the first picture of a 1920 × 1080 show;
//  - the time from a picture tick to the first transition step, against libjpeg's decode.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "package/extract_range.h"
#include "package/package_reader.h"
#include "package/package_writer.h"
#include "player/pictures/tests/picture_fixtures.h"
#include "player/show/bench/bench_folder.h"
#include "player/show/bench/resident_memory.h"
#include "player/show/bench/tick_timer.h"
#include "player/show/picture_loading.h"
#include "player/show/show.h"
#include "player/show/show_loader.h"
#include "player/show/tests/fake_show_host.h"
#include "player/show/tests/show_fixture.h"
#include "raster/picture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using pictures::fixtures::Bytes;
using show::bench::ResetPeakResident;
using show::bench::StatusBytes;

const bool g_keepFreedMemory = (pictures::fixtures::KeepFreedMemoryInProcess(), true);

constexpr int32_t kScreenWidth = 1920;
constexpr int32_t kScreenHeight = 1080;
constexpr int32_t kPhotoWidth = 6000;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The benchmark's files, removed when the program ends.
const show::bench::BenchFolder& Files() {
  static const show::bench::BenchFolder folder("show-bench");
  return folder;
}

const Bytes& PhotoJpeg() { return pictures::fixtures::PhotoJpeg24MP(); }

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A player file: a stand-in executable image followed by the package.
fs::path WriteShow(const std::string& name, const package::ShowContents& contents) {
  const fs::path file = Files().Root() / name;
  std::ofstream out(file, std::ios::binary);
  out << "MZ benchmark executable image";
  package::AppendPackage(out, contents);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

// A 1920 × 1080 show of two copies of the photo, fitted keeping their aspect.
const fs::path& PhotoShow() {
  static const fs::path file = [] {
    const fs::path jpeg = Files().Root() / "photo.jpg";
    WriteBytes(jpeg, PhotoJpeg());
    package::ShowContents show = show::testing::MakeShow(0, 0);
    show.Settings.Stretch = false;
    show.Settings.Resize = true;
    show.Settings.Loop = true;
    show.Pictures.push_back(package::MemberSource::FromFile(jpeg, ".jpg"));
    show.Pictures.push_back(package::MemberSource::FromFile(jpeg, ".jpg"));
    return WriteShow("photo.scr", show);
  }();
  return file;
}

std::unique_ptr<show::testing::FakeShowHost> ScreenHost(const fs::path& showFile) {
  auto host = std::make_unique<show::testing::FakeShowHost>(showFile);
  host->Width = kScreenWidth;
  host->Height = kScreenHeight;
  return host;
}

// libjpeg alone at scale num/8 into an RGB buffer made for the picture; returns its time.
double LibjpegDecodeSeconds(const Bytes& file, unsigned scaleNum) {
  const Clock::time_point start = Clock::now();
  const pictures::fixtures::RgbImage pixels = pictures::fixtures::LibjpegDecodeRgb(file, scaleNum);
  benchmark::DoNotOptimize(pixels.Bytes.data());
  return SecondsBetween(start, Clock::now());
}

// The smallest DCT scale (in eighths) whose decode is at least `decodedWidth` wide.
unsigned ScaleNumFor(int32_t decodedWidth) {
  return unsigned((int64_t(decodedWidth) * 8 + kPhotoWidth - 1) / kPhotoWidth);
}

void ReportAgainst(benchmark::State& state, const std::string& name, double own, double reference) {
  const double n = double(state.iterations());
  state.counters[name + "_ms"] = reference * 1000 / n;
  state.counters["ratio"] = own / reference;
}

// 1. Extract the member, decode it for the screen, draw it fitted on a new frame.
void PictureExtractDecodeFit(benchmark::State& state) {
  const fs::path& file = PhotoShow();
  auto host = ScreenHost(file);
  const show::LoadedShow load = show::ReadShow(*host, *host, show::LoadExtent::WholeShow, show::TraceLog(*host));
  if (load.Damaged) throw std::runtime_error("the photo show does not load");
  const package::ByteRange range = package::PictureRange(load.Header, load.PictureTable.at(0));
  const std::string temp = host->TempFolder() + "SSIMG.jpg";
  const show::PictureScaleHint hint{kScreenWidth, kScreenHeight, true};

  double own = 0;
  double reference = 0;
  double extract = 0;
  double decode = 0;
  double draw = 0;
  unsigned scaleNum = 8;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    package::ExtractRange(base::DiskFileSystem(), file.string(), temp, range.Offset, range.Size);
    const Clock::time_point extracted = Clock::now();
    const show::LoadedPicture loaded = show::LoadPictureFile(temp, hint, {});
    const Clock::time_point decoded = Clock::now();
    raster::Bitmap frame(kScreenWidth, kScreenHeight);
    const show::Placement place =
        show::PlacePicture(kScreenWidth, kScreenHeight, loaded.Width, loaded.Height, false, true);
    raster::DrawPicture(frame, place.Target, loaded.Picture);
    benchmark::DoNotOptimize(frame.Data());
    const Clock::time_point drawn = Clock::now();
    const double seconds = SecondsBetween(start, drawn);
    extract += SecondsBetween(start, extracted);
    decode += SecondsBetween(extracted, decoded);
    draw += SecondsBetween(decoded, drawn);
    state.SetIterationTime(seconds);
    own += seconds;
    scaleNum = ScaleNumFor(loaded.Picture.Pixels.Width());
    reference += LibjpegDecodeSeconds(PhotoJpeg(), scaleNum);
  }
  ReportAgainst(state, "libjpeg", own, reference);
  state.counters["scale_8ths"] = scaleNum;
  // Where the time goes: the copy, the decode, and the fitting onto the frame.
  const double n = double(state.iterations());
  state.counters["extract_ms"] = extract * 1000 / n;
  state.counters["decode_ms"] = decode * 1000 / n;
  state.counters["draw_ms"] = draw * 1000 / n;
}

// A package holding one BMP-named member of `size` zero bytes, taken from a sparse file.
fs::path ZeroMemberShow(const std::string& name, int64_t size) {
  const fs::path member = Files().Root() / (name + ".member");
  { std::ofstream create(member, std::ios::binary); }
  fs::resize_file(member, uintmax_t(size));
  package::ShowContents show = show::testing::MakeShow(0, 0);
  show.Pictures.push_back(package::MemberSource::FromFile(member, ".bmp"));
  const fs::path file = WriteShow(name + ".scr", show);
  fs::remove(member);
  return file;
}

// 2. The load's start-up does not grow with the members it does not read.
void LoadLargeVsSmallPackage(benchmark::State& state) {
  static const fs::path small = ZeroMemberShow("small", int64_t(1) << 20);
  static const fs::path large = ZeroMemberShow("large", int64_t(500) << 20);
  auto smallHost = ScreenHost(small);
  auto largeHost = ScreenHost(large);
  double own = 0;
  double reference = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    {
      const show::LoadedShow load = show::ReadShow(*largeHost, *largeHost, show::LoadExtent::WholeShow, show::TraceLog(*largeHost));
      if (load.Damaged) throw std::runtime_error("the large show does not load");
    }
    const double seconds = SecondsBetween(start, Clock::now());
    state.SetIterationTime(seconds);
    own += seconds;
    start = Clock::now();
    {
      const show::LoadedShow load = show::ReadShow(*smallHost, *smallHost, show::LoadExtent::WholeShow, show::TraceLog(*smallHost));
      if (load.Damaged) throw std::runtime_error("the small show does not load");
    }
    reference += SecondsBetween(start, Clock::now());
  }
  ReportAgainst(state, "1MB", own, reference);
}

// 3. Peak memory of the load and the first picture, against one decoded picture at the chosen
// scale, one frame and the copy buffer.
void PeakMemoryOfFirstPicture(benchmark::State& state) {
  const fs::path& file = PhotoShow();
  int64_t growth = 0;
  int32_t decodedWidth = 0;
  int32_t decodedHeight = 0;
  {
    // The decode size the loader chooses, found before the measurement.
    const fs::path jpeg = Files().Root() / "photo.jpg";
    const show::LoadedPicture loaded =
        show::LoadPictureFile(jpeg.string(), show::PictureScaleHint{kScreenWidth, kScreenHeight, true}, {});
    decodedWidth = loaded.Picture.Pixels.Width();
    decodedHeight = loaded.Picture.Pixels.Height();
  }
  for (auto _ : state) {
    auto host = ScreenHost(file);
    show::Show slideshow(*host);
    host->TheShow = &slideshow;
    slideshow.EnterMode(show::Mode::FullScreen);
    malloc_trim(0);
    if (!ResetPeakResident()) state.SkipWithError("cannot reset the peak resident size");
    const int64_t before = StatusBytes("VmRSS");
    slideshow.Start();  // the load, then the first picture
    growth = StatusBytes("VmHWM") - before;
    if (host->WindowClosed || host->Terminated) state.SkipWithError("the photo show did not start");
  }
  const int64_t picture = int64_t(decodedWidth) * decodedHeight * 4;
  const int64_t frame = int64_t(kScreenWidth) * kScreenHeight * 4;
  const int64_t bound = picture + frame + package::kExtractChunkSize;
  constexpr double kMiB = 1024.0 * 1024.0;
  state.counters["growth_MiB"] = double(growth) / kMiB;
  state.counters["bound_MiB"] = double(bound) / kMiB;
  state.counters["ratio"] = double(growth) / double(bound);
  // The background and the show surface live as long as the show; both are frame-sized.
  state.counters["bound+2frames_MiB"] = double(bound + 2 * frame) / kMiB;
}

// 4. From a picture tick to the first step of its transition.
void TickToFirstTransitionStep(benchmark::State& state) {
  show::testing::TickTimer ticks(PhotoShow(), kScreenWidth, kScreenHeight);
  const show::LoadedPicture loaded = show::LoadPictureFile(
      (Files().Root() / "photo.jpg").string(), show::PictureScaleHint{kScreenWidth, kScreenHeight, true}, {});
  const unsigned scaleNum = ScaleNumFor(loaded.Picture.Pixels.Width());

  double own = 0;
  double reference = 0;
  for (auto _ : state) {
    const double seconds = ticks.Tick();
    state.SetIterationTime(seconds);
    own += seconds;
    reference += LibjpegDecodeSeconds(PhotoJpeg(), scaleNum);
  }
  ReportAgainst(state, "libjpeg", own, reference);
}

}  // namespace

BENCHMARK(PeakMemoryOfFirstPicture)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureExtractDecodeFit)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLargeVsSmallPackage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TickToFirstTransitionStep)->UseManualTime()->Unit(benchmark::kMillisecond);

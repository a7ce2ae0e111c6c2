/*
 * Builds the show files and runs the shared show tests use. MakeShow fills a package with fixed
 * settings, generated pictures and melodies. WriteShowFile puts the package after some leading
 * bytes in a fresh temporary folder. ShowRun ties a show file to a FakeShowHost and a Show in a
 * given mode, and removes the folder when it is destroyed. LoadWholeShow performs a whole-show
 * read followed by applying it, with the trace going to the host's log.
 */
#include "player/show/tests/show_fixture.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "player/pictures/bmp_writer.h"

namespace show::testing {
namespace fs = std::filesystem;

std::vector<uint8_t> SolidBmp(int32_t w, int32_t h, raster::Pixel color) {
  return pictures::EncodeBmp24(raster::Bitmap(w, h, color));
}

package::ShowContents MakeShow(int pictures, int melodies) {
  package::ShowContents show;
  show.Strings.ShowTitle = "Test Show";
  show.Settings.Seconds = 5;
  show.Settings.ImageOrder = package::Sequential;
  show.Settings.Stretch = false;
  show.Settings.Resize = false;
  show.Settings.Loop = false;
  show.Settings.EffectSpeed = 4;
  show.Settings.GradientStyle = 2;
  show.Settings.BackColor = 0x00102030;
  show.Settings.GradientColor = 0x00302010;
  show.Strings.EffectSelection = std::string("\x01\x17\x45", 3);  // 1, 23, 69
  for (int i = 0; i < pictures; ++i) {
    // Each picture differs in size (40 + i by 30 + i) and red value, so pictures can be told apart
    // after loading.
    show.Pictures.push_back(package::MemberSource::FromBytes(
        SolidBmp(40 + i, 30 + i, raster::PixelFromRgb(uint8_t(i + 1), 100, 200)), ".bmp"));
  }
  for (int i = 0; i < melodies; ++i) {
    show.Melodies.push_back(package::MemberSource::FromBytes({uint8_t('M'), uint8_t(i)}, ".wav"));
  }
  return show;
}

fs::path WriteShowFile(const package::ShowContents& contents) {
  // The process id together with a counter shared across threads gives every call its own folder,
  // so files from concurrent tests or processes do not collide.
  static std::atomic<int> counter{0};
  const fs::path folder = fs::temp_directory_path() /
                          ("showfile-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(folder);
  const fs::path file = folder / "saver.scr";
  std::ofstream out(file, std::ios::binary);
  out << "MZ fake executable image";
  package::AppendPackage(out, contents);
  return file;
}

LoadOutcome LoadWholeShow(FakeShowHost& host) {
  LoadOutcome outcome;
  // The host is passed both as the file source and as the receiver, and TraceLog(host) sends the
  // stage lines to the host's log file.
  outcome.Show = ReadShow(host, host, LoadExtent::WholeShow, TraceLog(host));
  outcome.Applied = ApplyLoadedShow(host, outcome.Show, LoadExtent::WholeShow);
  return outcome;
}

void StoreEveryMonitor(FakeShowHost& host, bool everyMonitor) {
  // The key is under the show title "Test Show" that MakeShow sets, so it matches the show this
  // fixture builds.
  host.Store.Keys["\\Software\\Glimmerbox\\Test Show"]["EveryMonitor"] = everyMonitor ? 1 : 0;
}

// File is declared first and is set before the body runs. The host is then built over the file,
// the show over the host, and the host is given the show back before the mode is entered.
ShowRun::ShowRun(const package::ShowContents& contents, Mode mode) : File(WriteShowFile(contents)) {
  Host = std::make_unique<FakeShowHost>(File);
  TheShow = std::make_unique<Show>(*Host);
  Host->TheShow = TheShow.get();
  TheShow->EnterMode(mode);
}

ShowRun::~ShowRun() {
  std::error_code ignored;
  // The error_code overload reports failure instead of throwing, so a folder that is already gone
  // cannot throw from a destructor.
  fs::remove_all(File.parent_path(), ignored);
}

void ShowRun::Start() {
  TheShow->Start();
  TheShow->OnShown();
}

}  // namespace show::testing

#pragma once
// Builds small show files for the show tests: a fake executable image followed by a package
// with generated BMP pictures and WAV-named melodies.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "package/package_writer.h"
#include "player/show/tests/fake_show_host.h"
#include "raster/bitmap.h"

namespace show::testing {

// A solid picture of w × h in one colour, as a 24-bit BMP file's bytes.
std::vector<uint8_t> SolidBmp(int32_t w, int32_t h, raster::Pixel color);

// A show with `pictures` solid pictures (colours 1, 2, ... in the red channel), `melodies`
// melodies of a few bytes each, and the given settings.
package::ShowContents MakeShow(int pictures, int melodies);

// Writes "MZ" + padding + the package to a file in a fresh folder and returns its path.
std::filesystem::path WriteShowFile(const package::ShowContents& contents);

// Reads the whole show through the trace log and hands it to the host, as the full-screen
// start does.
struct LoadOutcome {
  LoadedShow Show;
  bool Applied = false;  // ApplyLoadedShow's answer: false for a damaged show
};
LoadOutcome LoadWholeShow(FakeShowHost& host);

// A pointer move to (x, y) in the client area of a window whose client area starts at `origin`
// on the virtual screen.
inline InputEvent PointerAt(int32_t x, int32_t y, raster::Point origin = {}) {
  return PointerMoveTo(raster::Point{x + origin.X, y + origin.Y});
}

// The viewer setting EveryMonitor as the user stored it for the show made by MakeShow.
void StoreEveryMonitor(FakeShowHost& host, bool everyMonitor);

// A show and its fake host over a show file, with the mode already entered.
struct ShowRun {
  ShowRun(const package::ShowContents& contents, Mode mode);
  ~ShowRun();

  std::filesystem::path File;
  std::unique_ptr<FakeShowHost> Host;
  std::unique_ptr<Show> TheShow;

  void Start();  // Start, then OnShown as the application's run loop does
};

}  // namespace show::testing

/*
 * Builds the show window's next frame from the pictures packed in the player's own file. LoadImage
 * clears the frame to the background bitmap and copies one picture member into a temporary file.
 * It decodes that copy for a scale hint, places it with PlacePicture, and then either shows the
 * whole frame at once or starts a transition with StepsFor's step count. LoadPreviewImage draws
 * the file's preview member over Image and presents it.
 */
#include "player/show/ss_window.h"

#include <array>

#include "base/file_system.h"
#include "base/numbers.h"
#include "player/package/extract_range.h"
#include "player/package/package_reader.h"
#include "raster/blit.h"
#include "raster/picture.h"

namespace show {
namespace {

// Fixed step counts for these two window widths, indexed by speed − 1, so speed 1 takes the first
// and largest count.
constexpr std::array<int32_t, 10> kStepsFor800 = {800, 600, 400, 200, 100, 60, 40, 20, 8, 4};
constexpr std::array<int32_t, 10> kStepsFor1024 = {1024, 768, 400, 256, 128, 64, 32, 16, 8, 4};

// Stretch asks for exactly W × H, resize for a fit inside W × H that keeps the aspect, and neither
// for the default hint, which means the picture's own size.
PictureScaleHint HintFor(int32_t W, int32_t H, bool stretch, bool resize) {
  if (stretch) return PictureScaleHint{W, H, false};
  if (resize) return PictureScaleHint{W, H, true};
  return PictureScaleHint{};
}

}  // namespace

int32_t StepsFor(int32_t windowWidth, int32_t effectSpeed) {
  // Speeds outside the panel's 1..10 (a hand-edited store) would index past the tables or
  // divide by zero; they count as the nearest valid speed.
  const int32_t speed = effectSpeed < 1 ? 1 : (effectSpeed > 10 ? 10 : effectSpeed);
  if (windowWidth == 800) return kStepsFor800[size_t(speed - 1)];
  if (windowWidth == 1024) return kStepsFor1024[size_t(speed - 1)];
  // Any other width is divided by the speed and rounded down to a multiple of 4: for 1280 at speed
  // 3, 1280 / 3 = 426, 426 / 4 = 106, times 4 gives 424.
  return ((windowWidth / speed) / 4) * 4;
}

Placement PlacePicture(int32_t W, int32_t H, int32_t w, int32_t h, bool stretch, bool resize) {
  if (stretch) return Placement{raster::Rect{0, 0, W, H}, true};
  if (resize) {
    const base::Extended rH = base::Extended(H) / h;
    const base::Extended rW = base::Extended(W) / w;
    // Here the frame is relatively taller, so the picture fills the width and is centred
    // vertically. For 400 × 200 on 800 × 600, rH 3 ≥ rW 2, s = 800 · 200 / 400 = 400, giving the
    // rect 0,100 to 800,500.
    if (rH >= rW) {
      const int32_t s = int32_t((int64_t(W) * h) / w);
      return Placement{raster::Rect{0, H / 2 - s / 2, W, H / 2 + s / 2}, true};
    }
    const int32_t s = int32_t((int64_t(H) * w) / h);
    return Placement{raster::Rect{W / 2 - s / 2, 0, W / 2 + s / 2, H}, true};
  }
  // Unscaled pictures are centred at their own size; one larger than the frame gets a negative
  // corner and overhangs both edges equally.
  const int32_t x = (W - w) / 2;
  const int32_t y = (H - h) / 2;
  return Placement{raster::Rect{x, y, x + w, y + h}, false};
}

void TSSWindow::LoadImage(int32_t index) {
  const int32_t W = host_.ClientWidth();
  const int32_t H = host_.ClientHeight();
  ResizeSurface(W, H);
  raster::Bitmap& frame = nextFrame_;
  frame = raster::Bitmap(W, H);
  raster::Draw(frame, 0, 0, Load.BackgroundBitmap);
  try {
    // Index -1 shows the desktop snapshot at once, without a transition, and leaves FirstFrame and
    // ShownIndex unchanged.
    if (index == -1) {
      host_.DesktopSnapshot(frame);
      ShowWholeFrame(frame);
      return;
    }
    const package::MemberEntry& entry = Load.PictureTable.at(size_t(index));
    const base::TemporaryFile copy(host_.Files(), host_.TempFolder() + "SSIMG" + entry.Ext);
    const package::ByteRange range = package::PictureRange(Load.ShowHeader, entry);
    package::ExtractRange(host_.Files(), host_.OwnFilePath(), copy.Path(), range.Offset, range.Size);

    const package::ShowHeader& header = Load.ShowHeader;
    const LoadedPicture loaded =
        host_.LoadPicture(copy.Path(), HintFor(W, H, header.Stretch, header.Resize));
    // A picture without area stops here, leaving ShownIndex, FirstFrame and any transition as they
    // were.
    if (loaded.Width <= 0 || loaded.Height <= 0) return;
    // The place comes from the picture's size in its file, also when it was decoded smaller.
    const Placement place =
        PlacePicture(W, H, loaded.Width, loaded.Height, header.Stretch, header.Resize);
    raster::DrawPicture(frame, place.Target, loaded.Picture);
    ShownIndex = index;

    if (FirstFrame) {
      ShowWholeFrame(frame);
    } else {
      const int32_t steps = StepsFor(host_.WindowWidth(), header.EffectSpeed);
      const int32_t effect = RandomEffect(Load.TSCVarSizeInfo.EffectSelection);
      LastEffect = effect;
      LastSteps = steps;
      // Seeding comes right before the transition is built from the same generator, so its random
      // choices follow the host's seed.
      host_.SeedRandom(Random);
      transition_.emplace(ImageCanvas, frame, effect, steps, Random);
    }
    FirstFrame = false;
  } catch (...) {
    // A picture that cannot be copied or decoded leaves the screen as it is; the next tick
    // shows the next picture.
  }
}

void TSSWindow::LoadPreviewImage() {
  const std::string ownFile = host_.OwnFilePath();
  package::ShowHeader header;
  try {
    header = package::ReadShowHeader(*host_.Files().OpenRead(ownFile));
  } catch (const package::MissingEndMark&) {
    return;  // no show: the preview stays black
  }
  // A show without a preview member leaves the box untouched and makes no temporary copy.
  if (header.PreviewSize <= 0) return;
  const package::ByteRange range = package::PreviewRange(header);
  const std::string path = host_.TempFolder() + "SSIMG.BMP";
  package::ExtractRange(host_.Files(), ownFile, path, range.Offset, range.Size);
  LoadedPicture loaded;
  try {
    loaded = host_.LoadPicture(path, PictureScaleHint{Image.Width(), Image.Height(), false});
  } catch (...) {
    host_.Files().Remove(path);  // the copy stays only beside a preview that shows it
    throw;
  }
  host_.Present(raster::DrawPicture(Image, Image.Bounds(), loaded.Picture));
}

}  // namespace show

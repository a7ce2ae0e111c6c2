/*
 * Composes the show's frames from its header settings. ComposeBackground tiles the background
 * graphic or paints the gradient. DrawShowPicture copies one picture member to a temporary file
 * and decodes it for the header's scale hint; it then draws it where PlacePicture puts it, through
 * DrawPlacedPicture and DrawLoadedPicture, which let a caller supply its own loader or a decoded
 * picture. StepsFor turns width and speed into a step count.
 */
#include "player/show/frames.h"

#include <array>
#include <utility>

#include "base/file_system.h"
#include "base/numbers.h"
#include "gradient/gradient.h"
#include "package/extract_range.h"
#include "package/package_reader.h"
#include "package/viewer_settings.h"
#include "raster/blit.h"

namespace show {
namespace {

// Fixed step counts for these two window widths, indexed by speed − 1, so speed 1 takes the first
// and largest count.
constexpr std::array<int32_t, 10> kStepsFor800 = {800, 600, 400, 200, 100, 60, 40, 20, 8, 4};
constexpr std::array<int32_t, 10> kStepsFor1024 = {1024, 768, 400, 256, 128, 64, 32, 16, 8, 4};

}  // namespace

// Stretch asks for exactly W × H, resize for a fit inside it that keeps the aspect, and neither
// for width 0, the picture's own size.
PictureScaleHint ScaleHintFor(const package::ShowHeader& header, int32_t W, int32_t H) {
  if (header.Stretch) return PictureScaleHint{W, H, false};
  if (header.Resize) return PictureScaleHint{W, H, true};
  return PictureScaleHint{};
}

int32_t StepsFor(int32_t windowWidth, int32_t effectSpeed) {
  // Speeds outside the panel's 1..10 (a hand-edited store) would index past the tables or
  // divide by zero; they count as the nearest valid speed.
  const int32_t speed = effectSpeed < 1 ? 1 : (effectSpeed > 10 ? 10 : effectSpeed);
  if (windowWidth == 800) return kStepsFor800[size_t(speed - 1)];
  if (windowWidth == 1024) return kStepsFor1024[size_t(speed - 1)];
  // Other widths: width / speed rounded down to a multiple of 4, e.g. 1280 at speed 3 gives 426,
  // then 106 × 4 = 424.
  return ((windowWidth / speed) / 4) * 4;
}

Placement PlacePicture(int32_t W, int32_t H, int32_t w, int32_t h, bool stretch, bool resize) {
  if (stretch) return Placement{raster::Rect{0, 0, W, H}, true};
  if (resize) {
    const base::Extended rH = base::Extended(H) / h;
    const base::Extended rW = base::Extended(W) / w;
    // A relatively taller frame makes the picture fill the width; otherwise it fills the height.
    // For 300 × 600 on 800 × 600, rH 1 < rW 2.67, s = 600 · 300 / 600 = 300, giving the rect 250,0
    // to 550,600.
    if (rH >= rW) {
      const int32_t s = int32_t((int64_t(W) * h) / w);
      return Placement{raster::Rect{0, H / 2 - s / 2, W, H / 2 + s / 2}, true};
    }
    const int32_t s = int32_t((int64_t(H) * w) / h);
    return Placement{raster::Rect{W / 2 - s / 2, 0, W / 2 + s / 2, H}, true};
  }
  const int32_t x = (W - w) / 2;
  const int32_t y = (H - h) / 2;
  return Placement{raster::Rect{x, y, x + w, y + h}, false};
}

raster::Bitmap ComposeBackground(const package::ShowHeader& header, const raster::Picture& graphic,
                                 int32_t width, int32_t height) {
  raster::Bitmap background(width, height);
  // Any nonzero background size chooses tiling; an empty graphic then leaves the bitmap undrawn.
  if (header.BackgroundSize != 0) {
    TileGraphic(background, width, height, graphic);
    return background;
  }
  const raster::Rect all{0, 0, width, height};
  if (auto style = package::PainterStyleFor(header.GradientStyle)) {
    gradient::PaintGradient(background, *style, header.BackColor, header.GradientColor, all);
  } else {
    // A style the table does not know: a plain background in the window colour.
    raster::FillRect(background, all, raster::PixelFromColorRef(header.BackColor));
  }
  return background;
}

void TileGraphic(raster::Bitmap& canvas, int32_t width, int32_t height, const raster::Picture& graphic) {
  // An empty graphic cannot advance the tiling; it draws nothing.
  if (graphic.Width() <= 0 || graphic.Height() <= 0) return;
  // The counters are 64-bit so stepping by a tile's size cannot overflow near the int32 limit.
  // With width 100 and a 30-pixel graphic, tiles start at 0, 30, 60 and 90, the last one running
  // past the edge.
  for (int64_t y = 0; y < height; y += graphic.Height()) {
    for (int64_t x = 0; x < width; x += graphic.Width()) {
      raster::DrawPicture(canvas,
                          raster::Rect{int32_t(x), int32_t(y), int32_t(x + graphic.Width()),
                                       int32_t(y + graphic.Height())},
                          graphic);
    }
  }
}

LoadedPicture LoadShowPicture(ShowFiles& host, const LoadedShow& show, int32_t index, const PictureScaleHint& hint) {
  // at throws for an index outside the table; the copy keeps the member's extension because the
  // decoder is chosen by it.
  const package::MemberEntry& entry = show.PictureTable.at(size_t(index));
  const base::TemporaryFile copy(host.Files(), host.TempFolder() + "SSIMG" + entry.Ext);
  const package::ByteRange range = package::PictureRange(show.Header, entry);
  package::ExtractRange(host.Files(), host.OwnFilePath(), copy.Path(), range.Offset, range.Size);
  return host.LoadPicture(copy.Path(), hint);
}

bool DrawShowPicture(ShowFiles& host, const LoadedShow& show, int32_t index, raster::Bitmap& frame) {
  return DrawPlacedPicture(frame, show.Header,
                           [&](const PictureScaleHint& hint) { return LoadShowPicture(host, show, index, hint); });
}

bool DrawPlacedPicture(raster::Bitmap& frame, const package::ShowHeader& header,
                       const std::function<LoadedPicture(const PictureScaleHint&)>& load) {
  // The hint comes from the frame's own size, so the frame must already have its final dimensions.
  return DrawLoadedPicture(frame, header, load(ScaleHintFor(header, frame.Width(), frame.Height())));
}

bool DrawLoadedPicture(raster::Bitmap& frame, const package::ShowHeader& header, const LoadedPicture& loaded) {
  if (loaded.Width <= 0 || loaded.Height <= 0) return false;
  // The place comes from the picture's size in its file, also when it was decoded smaller.
  const Placement place =
      PlacePicture(frame.Width(), frame.Height(), loaded.Width, loaded.Height, header.Stretch, header.Resize);
  raster::DrawPicture(frame, place.Target, loaded.Picture);
  return true;
}

raster::Rect DrawPreviewPicture(ShowFiles& host, raster::Bitmap& surface) {
  const std::string ownFile = host.OwnFilePath();
  package::ShowHeader header;
  try {
    header = package::ReadShowHeader(*host.Files().OpenRead(ownFile));
  } catch (const package::MissingEndMark&) {
    return {};  // no show: the preview stays black
  }
  // A header without a preview returns an empty rect before any copy; read failures other than a
  // missing end mark propagate.
  if (header.PreviewSize <= 0) return {};
  const package::ByteRange range = package::PreviewRange(header);
  const std::string path = host.TempFolder() + "SSIMG.BMP";
  package::ExtractRange(host.Files(), ownFile, path, range.Offset, range.Size);
  LoadedPicture loaded;
  try {
    loaded = host.LoadPicture(path, PictureScaleHint{surface.Width(), surface.Height(), false});
  } catch (...) {
    host.Files().Remove(path);  // the copy stays only beside a preview that shows it
    throw;
  }
  // The rect DrawPicture reports as changed goes back for the caller to present.
  return raster::DrawPicture(surface, surface.Bounds(), loaded.Picture);
}

}  // namespace show

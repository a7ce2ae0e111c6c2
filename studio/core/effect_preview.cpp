#include "studio/core/effect_preview.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "builder/picture_preparation.h"
#include "player/show/frames.h"
#include "raster/picture.h"

namespace studio {

namespace fs = std::filesystem;
using showpack::PictureSize;

namespace {

// The size the build packs a picture at: shrunk to fit max_size, never enlarged.
PictureSize PackedSize(PictureSize size, const std::optional<PictureSize>& maxSize) {
  if (!maxSize || (size.Width <= maxSize->Width && size.Height <= maxSize->Height)) return size;
  const double scale = std::min(double(maxSize->Width) / size.Width, double(maxSize->Height) / size.Height);
  return {std::max(1, int32_t(size.Width * scale + 0.5)), std::max(1, int32_t(size.Height * scale + 0.5))};
}

raster::Picture Decoded(const fs::path& file, PictureSize box, raster::ColorRef backColor) {
  return raster::Picture{showpack::MakeThumbnail(file, box, backColor).Pixels};
}

// One frame as the player composes it on a W × H window: the background, then the picture
// where PlacePicture puts it for the packed picture's size.
raster::Bitmap ComposeFrame(const showpack::Manifest& manifest, const raster::Bitmap& background, const fs::path& file,
                            int32_t width, int32_t height) {
  const package::ShowHeader& header = manifest.Contents.Settings;
  const raster::ColorRef backColor = header.BackColor;
  raster::Bitmap frame = background;
  const showpack::PictureThumbnail fitted = showpack::MakeThumbnail(file, {width, height}, backColor);
  if (fitted.Size.Width <= 0 || fitted.Size.Height <= 0) return frame;  // a metafile: Windows draws it
  const PictureSize packed = PackedSize(fitted.Size, manifest.Options.MaxSize);
  const show::Placement place = show::PlacePicture(width, height, packed.Width, packed.Height, header.Stretch, header.Resize);
  // The pixels drawn: as many as the place has (a stretched picture may need more than fit the
  // window keeping the shape), never more than the packed picture holds.
  PictureSize drawn = packed;
  if (place.Scaled) {
    const raster::Rect& t = place.Target;
    const double cover = std::max(double(t.Right - t.Left) / packed.Width, double(t.Bottom - t.Top) / packed.Height);
    drawn = {std::min(packed.Width, int32_t(std::ceil(packed.Width * cover))),
             std::min(packed.Height, int32_t(std::ceil(packed.Height * cover)))};
  }
  // A pixel short is the rounding of the fit against PlacePicture's, not worth a second decode.
  const bool fittedHasThem = fitted.Pixels.Width() + 1 >= drawn.Width && fitted.Pixels.Height() + 1 >= drawn.Height;
  const raster::Picture picture = fittedHasThem ? raster::Picture{fitted.Pixels} : Decoded(file, drawn, backColor);
  raster::DrawPicture(frame, place.Target, picture);
  return frame;
}

}  // namespace

PreviewFrames ComposePreviewFrames(const showpack::Manifest& manifest, const fs::path& from, const fs::path& to,
                                   int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) throw base::Error("the preview has no room to draw in");
  package::ShowHeader header = manifest.Contents.Settings;
  raster::Picture graphic;
  if (manifest.Background) {
    const PictureSize stored = showpack::MakeThumbnail(manifest.Background->File, {1, 1}, header.BackColor).Size;
    graphic = Decoded(manifest.Background->File, PackedSize(stored, manifest.Options.MaxSize), header.BackColor);
    header.BackgroundSize = 1;  // tiled rather than the gradient
  }
  const raster::Bitmap background = show::ComposeBackground(header, graphic, width, height);
  return {ComposeFrame(manifest, background, from, width, height), ComposeFrame(manifest, background, to, width, height)};
}

void EffectPreview::Begin(int32_t effect, PreviewFrames frames, int32_t effectSpeed) {
  frames_ = std::move(frames);
  effect_ = effect;
  steps_ = show::StepsFor(frames_.From.Width(), effectSpeed);
  Restart();
}

void EffectPreview::Restart() {
  if (frames_.From.Width() == 0) return;
  showpack::BeginGalleryRun(run_, effect_, frames_.From, frames_.To, steps_);
}

bool EffectPreview::Step() {
  if (run_.Step()) return true;
  run_.Finish();
  return false;
}

bool EffectPreview::Running() const { return run_.Running(); }

const raster::Bitmap& EffectPreview::Frame() const { return run_.Shown(); }

}  // namespace studio

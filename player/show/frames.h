#pragma once
// How the show's frames are composed: the background for a window or a monitor, and the
// pictures placed on it.
#include <cstdint>
#include <functional>
#include <utility>

#include "package/show_package.h"
#include "player/show/host_roles.h"
#include "player/show/show_loader.h"
#include "raster/bitmap.h"
#include "raster/picture.h"

namespace show {

// Steps of a show transition for the window width and effect speed 1..10.
int32_t StepsFor(int32_t windowWidth, int32_t effectSpeed);

// Where a picture of w × h goes on a W × H frame, and whether it is scaled there.
struct Placement {
  raster::Rect Target;
  bool Scaled = false;
};
Placement PlacePicture(int32_t W, int32_t H, int32_t w, int32_t h, bool stretch, bool resize);

// The show's background composed for width × height: the background member's graphic tiled
// from the top-left corner when the show has one, otherwise the show's gradient.
raster::Bitmap ComposeBackground(const package::ShowHeader& header, const raster::Picture& graphic,
                                 int32_t width, int32_t height);

// Repeats the graphic from the top-left corner over width × height of the canvas.
void TileGraphic(raster::Bitmap& canvas, int32_t width, int32_t height, const raster::Picture& graphic);

// The scale hint for a picture drawn on a W × H frame as the header's stretch and resize say.
PictureScaleHint ScaleHintFor(const package::ShowHeader& header, int32_t W, int32_t H);

// Copies picture `index`'s member to its temporary file ("SSIMG" + extension) and decodes it
// for `hint`; the copy is gone either way. Throws when it cannot be copied or decoded.
LoadedPicture LoadShowPicture(ShowFiles& host, const LoadedShow& show, int32_t index, const PictureScaleHint& hint);

// Draws the picture `load` decodes for the frame's scale hint onto `frame`, placed as the
// header's stretch and resize say. False when the picture has no area.
bool DrawPlacedPicture(raster::Bitmap& frame, const package::ShowHeader& header,
                       const std::function<LoadedPicture(const PictureScaleHint&)>& load);

// Draws a decoded picture onto `frame`, placed as the header's stretch and resize say. False
// when the picture has no area.
bool DrawLoadedPicture(raster::Bitmap& frame, const package::ShowHeader& header, const LoadedPicture& loaded);

// Draws picture `index` of the show onto `frame` (the client area's size), placed as the show's
// settings say. False when the picture has no area. Throws when its member cannot be copied or
// decoded; its temporary copy ("SSIMG" + extension) is gone either way.
bool DrawShowPicture(ShowFiles& host, const LoadedShow& show, int32_t index, raster::Bitmap& frame);

// Draws the player file's preview member stretched over the surface; returns what changed,
// empty when the file holds no show or no preview. Its copy ("SSIMG.BMP") stays beside the
// preview showing it.
raster::Rect DrawPreviewPicture(ShowFiles& host, raster::Bitmap& surface);

}  // namespace show

#pragma once
// The picture loader's metafile hook: plays a .wmf (placeable or not) or .emf file through GDI
// into a picture of the metafile's own size; what it does not paint stays transparent.
#include <cstdint>
#include <span>

#include "player/pictures/picture_loader.h"
#include "raster/picture.h"

namespace saver {

raster::Picture RenderMetafile(std::span<const uint8_t> data, pictures::PictureFormat format);

}  // namespace saver

#pragma once
// The builder's use of libvips: starting it, its error text, and pixels passed between libvips
// images and the project's raster types.
#include <vips/vips8>

#include <filesystem>
#include <string>

#include "raster/bitmap.h"
#include "raster/picture.h"

namespace showpack {

// Starts libvips once per process (any thread may call it). Throws base::Error when it cannot.
void StartVips();

// The name libvips opens `file` by: UTF-8, and on Windows made absolute and, when long, in the
// "\\?\" form, since libvips hands it to the C runtime as it is.
std::string VipsFileName(const std::filesystem::path& file);

// The reason libvips gave for the failure `error` reports, on one line. Takes the text from
// libvips's shared error buffer and clears it, so the next failure starts afresh.
std::string VipsReason(const vips::VError& error);

// The picture as an 8-bit sRGB image owning a copy of the pixels: RGB, or RGBA when the
// picture carries transparency.
vips::VImage ImageOfPicture(const raster::Picture& picture);
// The bitmap's colours as an 8-bit sRGB image of three bands.
vips::VImage ImageOfBitmap(const raster::Bitmap& bitmap);

// The image as the player shows it: sRGB, 8 bits, three bands, any alpha flattened over
// `backColor` (0x00BBGGRR).
vips::VImage OpaqueSrgb(const vips::VImage& image, raster::ColorRef backColor);

// Scene light (HDR, EXR: linear, unbounded) made displayable as sRGB: the exposure set so the
// average lands on middle grey, then Reinhard's curve x / (1 + x) brings the highlights into
// range. Any other image comes back as it is.
vips::VImage ToneMapped(vips::VImage image);

// The pixels of an image OpaqueSrgb made.
raster::Bitmap BitmapOfImage(const vips::VImage& image);

}  // namespace showpack

#pragma once
// Block transfers and fills on Bitmaps. Every operation clips to the destination bitmap (and to
// the source where it reads), accepts any coordinates (negative, huge, empty, descending), never
// touches memory outside the bitmaps, and returns the ascending rectangle of destination pixels
// it changed (empty when none).
#include "raster/bitmap.h"
#include "raster/region.h"

namespace raster {

// Copies srcRect of src onto dstRect of dst. Equal sizes: a plain copy; destination pixels whose
// source lies outside src are left alone. Different sizes: a nearest-pixel stretch (a one-pixel
// line over a band is replicated exactly); a source rectangle reaching past src reads the nearest
// pixel of src (when it overlaps src at all). Descending rectangles follow the rule in rect.h,
// including mirroring. With a clip, only pixels inside the clip region are written. src and dst
// may be the same bitmap, also with overlapping rectangles (the source is read before writing).
Rect CopyRect(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect,
              const Region* clip = nullptr);

// Fills the rectangle (descending rule applies) with one pixel value, optionally clipped.
Rect FillRect(Bitmap& dst, const Rect& r, Pixel color, const Region* clip = nullptr);

// Fills every pixel of the region.
Rect FillRegion(Bitmap& dst, const Region& region, Pixel color);

// Draws the whole of src with its top-left corner at (x, y), clipped to dst.
Rect Draw(Bitmap& dst, int32_t x, int32_t y, const Bitmap& src);

}  // namespace raster

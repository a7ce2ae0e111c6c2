#pragma once
// Picture: a decoded image with optional transparency, and drawing it scaled onto a Bitmap.
//
// Resampling when the sizes differ: area averaging (box filter) when shrinking, bilinear when
// enlarging, per axis, in fixed-point integer arithmetic so every build gives the same pixels.
#include "raster/bitmap.h"

namespace raster {

enum class Transparency {
  None,   // every pixel opaque
  Mask,   // X byte 0 = transparent, 0xFF = opaque (from a 1-bit mask or a transparent colour)
  Alpha,  // X byte is straight (non-premultiplied) alpha 0..255
};

struct Picture {
  Bitmap Pixels;
  Transparency Kind = Transparency::None;

  // The picture's size in its file, where a decoder delivered it smaller (JPEG's DCT scaling);
  // 0 when the pixels have the file's size.
  int32_t FileWidth = 0;
  int32_t FileHeight = 0;

  int32_t Width() const { return Pixels.Width(); }
  int32_t Height() const { return Pixels.Height(); }
  int32_t SourceWidth() const { return FileWidth > 0 ? FileWidth : Width(); }
  int32_t SourceHeight() const { return FileHeight > 0 ? FileHeight : Height(); }
};

// Draws the picture onto dstRect (ascending; clipped to dst), resampled to its size, blended
// over what is there according to its transparency. The X byte of dst stays 0.
Rect DrawPicture(Bitmap& dst, const Rect& dstRect, const Picture& picture);

// Resamples src to width × height with the filter above (ignores transparency, keeps X).
Bitmap Resample(const Bitmap& src, int32_t width, int32_t height);

}  // namespace raster

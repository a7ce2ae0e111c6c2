/*
 * Draws a Picture into a rectangle of a Bitmap, and resamples bitmaps. DrawPicture clips the
 * target to the bitmap, premultiplies a transparent picture by its alpha, then produces only the
 * visible rows, each taken straight from the picture or from a RowResampler limited to the visible
 * part, and copies it (opaque) or blends it over the destination with the X byte cleared.
 */
#include "raster/picture.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "raster/pieces.h"
#include "raster/row_resampler.h"

namespace raster {

namespace {

// x / 255 rounded, for 0 <= x <= 255 × 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// Returns a copy with each colour channel scaled by the pixel's alpha and the alpha kept in the
// top byte; e.g. red 200 at alpha 128 becomes Div255(25600) = 100. Opaque pixels are left
// unchanged.
Bitmap Premultiplied(const Bitmap& src) {
  Bitmap out = src;
  Pixel* p = out.Data();
  const size_t n = size_t(out.Width()) * size_t(out.Height());
  for (size_t k = 0; k < n; ++k) {
    const uint32_t a = p[k] >> 24;
    if (a == 255) continue;
    p[k] = (a << 24) | (Div255(RedOf(p[k]) * a) << 16) | (Div255(GreenOf(p[k]) * a) << 8) |
           Div255(BlueOf(p[k]) * a);
  }
  return out;
}

// Straight copy, X byte cleared.
void CopyOpaque(Pixel* out, const Pixel* in, size_t n) {
  for (size_t k = 0; k < n; ++k) out[k] = in[k] & 0x00FFFFFFu;
}

// Premultiplied source over the destination.
void BlendOver(Pixel* out, const Pixel* in, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    const uint32_t a = in[k] >> 24;
    if (a == 255) {
      out[k] = in[k] & 0x00FFFFFFu;
    } else if (a != 0 || (in[k] & 0x00FFFFFFu) != 0) {
      const uint32_t keep = 255 - a;
      const uint32_t r = std::min<uint32_t>(255, RedOf(in[k]) + Div255(RedOf(out[k]) * keep));
      const uint32_t g = std::min<uint32_t>(255, GreenOf(in[k]) + Div255(GreenOf(out[k]) * keep));
      const uint32_t b = std::min<uint32_t>(255, BlueOf(in[k]) + Div255(BlueOf(out[k]) * keep));
      out[k] = (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace

Rect DrawPicture(Bitmap& dst, const Rect& dstRect, const Picture& picture) {
  if (dstRect.DescendingX() || dstRect.DescendingY() || dstRect.IsEmpty()) return Rect{};
  if (picture.Pixels.IsEmpty() || dst.IsEmpty()) return Rect{};
  const detail::Box full = detail::BoxOf(dstRect);
  const detail::Box visible = detail::Intersect(full, detail::BoxOf(dst.Bounds()));
  if (visible.Empty()) return Rect{};

  const bool opaque = picture.Kind == Transparency::None;
  Bitmap premultiplied;
  // Premultiplying before resampling makes the averaging weight each colour by its alpha.
  const Bitmap& source = opaque ? picture.Pixels : (premultiplied = Premultiplied(picture.Pixels));

  // Only the visible part of the scaled picture is computed, a row at a time, straight into dst.
  const int64_t fullW = full.Right - full.Left, fullH = full.Bottom - full.Top;
  // The visible box relative to dstRect's corner: dstRect (-10, 5, 90, 105) on a 50 × 50 bitmap
  // gives visible (0, 5, 50, 50) and part (10, 0, 60, 45).
  const detail::Box part{visible.Left - full.Left, visible.Top - full.Top,
                         visible.Right - full.Left, visible.Bottom - full.Top};
  const size_t n = size_t(visible.Right - visible.Left);
  std::optional<RowResampler> scaler;
  if (fullW != source.Width() || fullH != source.Height()) scaler.emplace(source, fullW, fullH, part);
  // Scratch is needed only for a scaled transparent picture, since the blend must read the
  // destination; an opaque scaled row goes straight into dst and is cleared in place.
  std::vector<Pixel> scaledRow(opaque || !scaler ? 0 : n);
  for (int64_t y = visible.Top; y < visible.Bottom; ++y) {
    Pixel* out = dst.Row(int32_t(y)) + visible.Left;
    const Pixel* in;
    if (scaler) {
      Pixel* into = opaque ? out : scaledRow.data();
      scaler->Row(int32_t(y - visible.Top), into);
      in = into;
    } else {
      in = source.Row(int32_t(y - full.Top)) + part.Left;
    }
    if (opaque) {
      CopyOpaque(out, in, n);
    } else {
      BlendOver(out, in, n);
    }
  }
  return Rect{int32_t(visible.Left), int32_t(visible.Top), int32_t(visible.Right),
              int32_t(visible.Bottom)};
}

Bitmap Resample(const Bitmap& src, int32_t width, int32_t height) {
  // Non-positive sizes give an empty bitmap; an empty src gives a sized bitmap that is not
  // resampled.
  if (width <= 0 || height <= 0) return Bitmap();
  Bitmap out(width, height);
  if (src.IsEmpty()) return out;
  RowResampler scaler(src, width, height, detail::Box{0, 0, width, height});
  for (int32_t y = 0; y < height; ++y) scaler.Row(y, out.Row(y));
  return out;
}

}  // namespace raster

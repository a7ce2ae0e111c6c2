/*
 * Fills ellipses and polygons directly into a bitmap. Each fill runs the shared scanner with the
 * bitmap's own area as window, so every band FillSink receives lies on valid rows and columns. The
 * sink paints each span of each row and accumulates the box of what it painted, which the fill
 * returns.
 */
#include "raster/shapes.h"

#include <algorithm>

#include "raster/pieces.h"
#include "raster/scan.h"

namespace raster {

namespace {

class FillSink final : public detail::SpanSink {
 public:
  FillSink(Bitmap& dst, Pixel color) : dst_(dst), color_(color) {}
  void Band(int32_t top, int32_t bottom, const Region::Span* spans, size_t count) override {
    for (int32_t y = top; y < bottom; ++y) {
      Pixel* row = dst_.Row(y);
      for (size_t k = 0; k < count; ++k) {
        detail::FillPixels(row + spans[k].Left, size_t(spans[k].Right - spans[k].Left), color_);
      }
    }
    changed_.Add(top, bottom, spans, count);
  }
  Rect Changed() const { return changed_.Result(); }

 private:
  Bitmap& dst_;
  Pixel color_;
  detail::ChangedBox changed_;
};

detail::Window WindowOf(const Bitmap& b) { return detail::Window{0, 0, b.Width(), b.Height()}; }

}  // namespace

Rect FillEllipse(Bitmap& dst, const Rect& bounds, Pixel color) {
  if (dst.IsEmpty()) return Rect{};
  // Sorting the corners makes swapped bounds describe the same ellipse, and passing the full width
  // and height as corner size makes the rounded rectangle that ellipse.
  const int64_t left = std::min(bounds.Left, bounds.Right), right = std::max(bounds.Left, bounds.Right);
  const int64_t top = std::min(bounds.Top, bounds.Bottom), bottom = std::max(bounds.Top, bounds.Bottom);
  FillSink sink(dst, color);
  detail::ScanRoundRect(left, top, right, bottom, right - left, bottom - top, WindowOf(dst), sink);
  return sink.Changed();
}

Rect FillPolygon(Bitmap& dst, std::span<const Point> points, Pixel color, FillMode mode) {
  if (dst.IsEmpty()) return Rect{};
  FillSink sink(dst, color);
  detail::ScanPolygon(points, mode, WindowOf(dst), sink);
  return sink.Changed();
}

}  // namespace raster

#pragma once
// Scan conversion of ellipses, rounded rectangles and polygons into rows of spans, shared by the
// Region constructors and the filled shapes. Coverage follows the pixel-centre and top-left rule
// described in region.h.
#include <cstdint>
#include <span>

#include "raster/region.h"

namespace raster::detail {

// Rows and spans are cut to this window (ascending, exclusive right and bottom).
struct Window {
  int64_t Left, Top, Right, Bottom;
};

class SpanSink {
 public:
  // Rows top .. bottom - 1 all hold these spans: sorted, non-empty, non-overlapping.
  virtual void Band(int32_t top, int32_t bottom, const Region::Span* spans, size_t count) = 0;

 protected:
  ~SpanSink() = default;
};

// The rounded rectangle (left, top, right, bottom), ascending, whose corners are quarters of an
// ellipse cornerWidth × cornerHeight (0 .. width, 0 .. height). With the corner ellipse as large
// as the rectangle this is the ellipse inscribed in it.
void ScanRoundRect(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t cornerWidth,
                   int64_t cornerHeight, const Window& window, SpanSink& sink);

void ScanPolygon(std::span<const Point> points, FillMode mode, const Window& window,
                 SpanSink& sink);

// The union of the triangles, each covering what ScanPolygon gives it, in one scan. False (and
// nothing sent) when a triangle's area does not fit in 64 bits; the caller then unites them one
// by one.
bool ScanTriangleUnion(std::span<const Triangle> triangles, const Window& window, SpanSink& sink);

// The default window of region shapes.
constexpr Window kShapeWindow{-Region::ShapeLimit, -Region::ShapeLimit, Region::ShapeLimit,
                              Region::ShapeLimit};

}  // namespace raster::detail

/*
 * Builds Regions from round rectangles, ellipses, polygons and triangle unions by running the scan
 * converters over the fixed shape window. Each band of spans goes into a RegionBuilder through
 * BuilderSink, and Finish is called once scanning ends. Corners are put in order first, so a
 * reversed rectangle gives the same shape.
 */
#include <algorithm>
#include <vector>

#include "raster/region.h"
#include "raster/scan.h"

namespace raster {

namespace {

class BuilderSink final : public detail::SpanSink {
 public:
  void Band(int32_t top, int32_t bottom, const Region::Span* spans, size_t count) override {
    builder_.AddBand(top, bottom, spans, count);
  }
  Region Finish() { return builder_.Finish(); }
  // Room for the rows top .. bottom of a shape with about spansPerRow spans a row, so the arrays
  // are not grown (and copied) as rows arrive; a huge shape still grows past the first rows.
  void ExpectRows(int64_t top, int64_t bottom, size_t spansPerRow) {
    // The rows are clipped to the window. A shape wholly outside it gives a negative count, which
    // is clamped to 0, and the reservation is capped at 4096 rows.
    const int64_t rows = std::min(bottom, detail::kShapeWindow.Bottom) -
                         std::max(top, detail::kShapeWindow.Top);
    const auto reserved = size_t(std::clamp<int64_t>(rows, 0, 4096));
    builder_.Reserve(reserved, reserved * spansPerRow);
  }

 private:
  RegionBuilder builder_;
};

}  // namespace

Region Region::FromRoundRect(const Rect& r, int32_t ellipseWidth, int32_t ellipseHeight) {
  const int64_t left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
  const int64_t top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
  // Clamping keeps each corner ellipse inside the box. A negative or zero size becomes 0, and
  // every row then spans the full width.
  const int64_t ew = std::clamp<int64_t>(ellipseWidth, 0, right - left);
  const int64_t eh = std::clamp<int64_t>(ellipseHeight, 0, bottom - top);
  BuilderSink sink;
  sink.ExpectRows(top, bottom, 1);
  detail::ScanRoundRect(left, top, right, bottom, ew, eh, detail::kShapeWindow, sink);
  return sink.Finish();
}

Region Region::FromEllipse(const Rect& r) {
  const int64_t left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
  const int64_t top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
  BuilderSink sink;
  sink.ExpectRows(top, bottom, 1);
  // An ellipse is a round rectangle whose corner ellipse is the whole box.
  detail::ScanRoundRect(left, top, right, bottom, right - left, bottom - top,
                        detail::kShapeWindow, sink);
  return sink.Finish();
}

Region Region::FromPolygon(std::span<const Point> points, FillMode mode) {
  BuilderSink sink;
  detail::ScanPolygon(points, mode, detail::kShapeWindow, sink);
  return sink.Finish();
}

Region Region::UnionOfTriangles(std::span<const Triangle> triangles) {
  BuilderSink sink;
  if (!triangles.empty()) {
    int64_t top = INT64_MAX, bottom = INT64_MIN;
    for (const Triangle& t : triangles) {
      top = std::min<int64_t>({top, t.A.Y, t.B.Y, t.C.Y});
      bottom = std::max<int64_t>({bottom, t.A.Y, t.B.Y, t.C.Y});
    }
    sink.ExpectRows(top, bottom, 4);
  }
  // The one-pass scan returns false when a triangle's doubled area does not fit in 64 bits. It
  // does so before scanning, so this sink holds nothing yet and each triangle is scanned on its
  // own instead.
  if (detail::ScanTriangleUnion(triangles, detail::kShapeWindow, sink)) return sink.Finish();
  std::vector<Region> parts;
  for (const Triangle& t : triangles) {
    const Point corners[] = {t.A, t.B, t.C};
    // A lone polygon under the winding rule fills the same pixels whichever way it turns.
    parts.push_back(FromPolygon(corners, FillMode::Winding));
  }
  return UnionOf(parts);
}

}  // namespace raster

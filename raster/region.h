#pragma once
// Region: a set of pixels, kept as rectangles sorted into y-bands.
//
// Each band is a run of rows [Top, Bottom) with the same x-spans; spans within a band are
// x-sorted, disjoint and non-touching; adjacent bands with equal spans are merged, so two equal
// pixel sets always have equal representations. One band-sweep routine does every boolean
// operation.
//
// Storage is flat: one array of band headers and one array of all spans, so a boolean operation
// allocates twice rather than once per band. Bands() rebuilds the nested form on demand.
//
// Shapes (ellipse, rounded rectangle, polygon) are rasterised inside the window
// [-ShapeLimit, ShapeLimit) on both axes, far beyond any screen; rectangles are not limited.
//
// Edge convention for ellipses and polygons: a pixel (x, y) belongs to the shape when its centre
// (x + 0.5, y + 0.5) lies inside; a centre exactly on an edge belongs to the shape when the edge is
// a left or top edge (the top-left rule). Filled shapes (shapes.h) use the same rule.
#include <cstdint>
#include <span>
#include <vector>

#include "raster/rect.h"

namespace raster {

enum class FillMode { Alternate, Winding };

class Region {
 public:
  struct Span {
    int32_t Left;
    int32_t Right;
    friend bool operator==(const Span&, const Span&) = default;
  };
  struct Band {
    int32_t Top;
    int32_t Bottom;
    std::vector<Span> Spans;
    friend bool operator==(const Band&, const Band&) = default;
  };

  Region() = default;  // empty

  static constexpr int32_t ShapeLimit = 1 << 18;

  // The pixels a rectangle covers; a rectangle with swapped corners is taken in normal order
  // (corners swapped, unlike the block-transfer rule of rect.h).
  static Region FromRect(const Rect& r);
  // Rounded rectangle with corner ellipse of ellipseWidth × ellipseHeight; the ellipse is clamped
  // to the rectangle and swapped corners are normalised.
  static Region FromRoundRect(const Rect& r, int32_t ellipseWidth, int32_t ellipseHeight);
  // Ellipse inscribed in the rectangle (normalised when swapped).
  static Region FromEllipse(const Rect& r);
  static Region FromPolygon(std::span<const Point> points, FillMode mode);
  // The union of the triangles as FromPolygon fills each, built in one scan of all their edges.
  static Region UnionOfTriangles(std::span<const Triangle> triangles);

  // Union of many regions in one sweep over all of them (cheaper than uniting one at a time).
  static Region UnionOf(std::span<const Region> regions);

  bool IsEmpty() const { return bands_.empty(); }
  // Bounding box; all zero when empty.
  Rect Box() const { return box_; }
  bool Contains(int32_t x, int32_t y) const;
  // The bands in nested form (built on first use after a change; not for concurrent use).
  const std::vector<Band>& Bands() const;
  size_t BandCount() const { return bands_.size(); }
  size_t SpanCount() const { return spans_.size(); }
  // Calls f(top, bottom, spans, count) for every band, top to bottom, without building the
  // nested form (spans points to count sorted Span values).
  template <class F>
  void VisitBands(F&& f) const {
    for (const BandRef& b : bands_) f(b.Top, b.Bottom, SpansOf(b), size_t(b.Count));
  }
  // Every rectangle of the region, band by band (for drawing and tests).
  std::vector<Rect> Rects() const;

  Region Offset(int32_t dx, int32_t dy) const;

  friend Region operator|(const Region& a, const Region& b);  // union
  friend Region operator&(const Region& a, const Region& b);  // intersection
  friend Region operator^(const Region& a, const Region& b);  // xor
  friend Region operator-(const Region& a, const Region& b);  // difference
  Region& operator|=(const Region& b) { return *this = *this | b; }
  Region& operator&=(const Region& b) { return *this = *this & b; }

  friend bool operator==(const Region& a, const Region& b) {
    return a.bands_ == b.bands_ && a.spans_ == b.spans_;
  }

  // True when the representation keeps every invariant above (checked after every operation in
  // debug builds, and by tests).
  bool IsValid() const;

 private:
  friend class RegionBuilder;
  friend class RegionSweep;
  struct BandRef {
    int32_t Top;
    int32_t Bottom;
    uint32_t First;  // index of the band's first span in spans_
    uint32_t Count;
    friend bool operator==(const BandRef&, const BandRef&) = default;
  };

  const Span* SpansOf(const BandRef& b) const { return spans_.data() + b.First; }

  std::vector<BandRef> bands_;
  std::vector<Span> spans_;
  Rect box_{};  // kept with the bands: clipped drawing asks for it on every call
  mutable std::vector<Band> nested_;
  mutable bool nestedValid_ = false;
};

// Builds a Region row by row or band by band, from the top down. Spans of one call must be sorted
// by Left; empty, touching and overlapping spans are allowed and are merged.
class RegionBuilder {
 public:
  void AddBand(int32_t top, int32_t bottom, const Region::Span* spans, size_t count);
  void AddRow(int32_t y, const Region::Span* spans, size_t count) {
    AddBand(y, y + 1, spans, count);
  }
  Region Finish();
  // Room for this many bands and spans, where the caller can tell.
  void Reserve(size_t bands, size_t spans) {
    region_.bands_.reserve(bands);
    region_.spans_.reserve(spans);
  }

 private:
  Region region_;
  std::vector<Region::Span> scratch_;
};

}  // namespace raster

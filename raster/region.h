#pragma once
// Region: a set of pixels, kept as rectangles sorted into y-bands.
//
// Each band is a run of rows [Top, Bottom) with the same x-spans; spans within a band are
// x-sorted, disjoint and non-touching; adjacent bands with equal spans are merged, so two equal
// pixel sets always have equal representations. One band-sweep routine does every boolean
// operation.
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

  // The pixels a rectangle covers (descending rectangles are normalised).
  static Region FromRect(const Rect& r);
  // Rounded rectangle with corner ellipse of ellipseWidth × ellipseHeight; the ellipse is clamped
  // to the rectangle and swapped corners are normalised.
  static Region FromRoundRect(const Rect& r, int32_t ellipseWidth, int32_t ellipseHeight);
  // Ellipse inscribed in the rectangle (normalised when swapped).
  static Region FromEllipse(const Rect& r);
  static Region FromPolygon(std::span<const Point> points, FillMode mode);

  bool IsEmpty() const { return bands_.empty(); }
  // Bounding box; all zero when empty.
  Rect Box() const;
  bool Contains(int32_t x, int32_t y) const;
  const std::vector<Band>& Bands() const { return bands_; }
  // Every rectangle of the region, band by band (for drawing and tests).
  std::vector<Rect> Rects() const;

  Region Offset(int32_t dx, int32_t dy) const;

  friend Region operator|(const Region& a, const Region& b);  // union
  friend Region operator&(const Region& a, const Region& b);  // intersection
  friend Region operator^(const Region& a, const Region& b);  // xor
  friend Region operator-(const Region& a, const Region& b);  // difference
  Region& operator|=(const Region& b) { return *this = *this | b; }
  Region& operator&=(const Region& b) { return *this = *this & b; }

  friend bool operator==(const Region&, const Region&) = default;

 private:
  std::vector<Band> bands_;
};

}  // namespace raster

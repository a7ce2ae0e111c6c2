#pragma once
// Rectangles and points in pixels, origin top-left, x to the right, y downwards.
//
// A Rect is (Left, Top, Right, Bottom) with Right and Bottom exclusive. It may be given in
// descending order (Left > Right or Top > Bottom): a block transfer or fill then covers the
// columns Right + 1 through Left (rows Bottom + 1 through Top), and a copy is mirrored along an
// axis when exactly one of source and destination is descending on it. Normalized() gives the
// covered pixels as an ascending rectangle.
#include <algorithm>
#include <cstdint>

namespace raster {

struct Point {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Triangle {
  Point A, B, C;
  friend bool operator==(const Triangle&, const Triangle&) = default;
};

struct Rect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  friend bool operator==(const Rect&, const Rect&) = default;

  bool DescendingX() const { return Left > Right; }
  bool DescendingY() const { return Top > Bottom; }
  // Width and height of the covered pixels, whatever the order.
  int64_t Width() const { return DescendingX() ? int64_t(Left) - Right : int64_t(Right) - Left; }
  int64_t Height() const { return DescendingY() ? int64_t(Top) - Bottom : int64_t(Bottom) - Top; }
  bool IsEmpty() const { return Left == Right || Top == Bottom; }

  // The pixels the rectangle covers, in ascending order. A descending edge at INT32_MAX would
  // end one past the 32-bit range; that column (row) is dropped, no bitmap reaches it.
  Rect Normalized() const {
    Rect r = *this;
    if (DescendingX()) { r.Left = Right + 1; r.Right = ClampedSuccessor(Left); }
    if (DescendingY()) { r.Top = Bottom + 1; r.Bottom = ClampedSuccessor(Top); }
    return r;
  }

 private:
  static int32_t ClampedSuccessor(int32_t v) { return v == INT32_MAX ? v : v + 1; }
};

// Intersection of two ascending rectangles; empty (all zero) when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
         std::min(a.Bottom, b.Bottom)};
  if (r.Left >= r.Right || r.Top >= r.Bottom) return Rect{};
  return r;
}

// Smallest ascending rectangle holding both; an empty one does not count.
inline Rect Union(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return Rect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
              std::max(a.Bottom, b.Bottom)};
}

}  // namespace raster

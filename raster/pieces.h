#pragma once
// Internal helpers of the drawing operations: 64-bit boxes (so no coordinate arithmetic can
// overflow), the walk over the pieces of a box that a clip region lets through, and the
// bounding box of what was written.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "raster/bitmap.h"
#include "raster/rect.h"
#include "raster/region.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace raster::detail {

struct Box {
  int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Left >= Right || Top >= Bottom; }
};

inline Box BoxOf(const Rect& r) { return Box{r.Left, r.Top, r.Right, r.Bottom}; }

// The pixels a block-transfer rectangle covers, descending rule included.
inline Box Covered(const Rect& r) {
  Box b = BoxOf(r);
  if (r.DescendingX()) b.Left = int64_t(r.Right) + 1, b.Right = int64_t(r.Left) + 1;
  if (r.DescendingY()) b.Top = int64_t(r.Bottom) + 1, b.Bottom = int64_t(r.Top) + 1;
  return b;
}

inline Box Intersect(const Box& a, const Box& b) {
  return Box{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
             std::min(a.Bottom, b.Bottom)};
}

// Calls f(top, bottom, pieces, count) for each run of rows of `area` (which lies inside the 32-bit
// plane) with the spans of the area the clip lets through; without a clip, the area itself.
// Allocates only for a band with more than kLocalPieces spans needing a trim at the area's edges.
template <class F>
void ForEachPiecesBand(const Box& area, const Region* clip, F&& f) {
  if (area.Empty()) return;
  if (!clip) {
    const Region::Span whole{int32_t(area.Left), int32_t(area.Right)};
    f(int32_t(area.Top), int32_t(area.Bottom), &whole, size_t(1));
    return;
  }
  constexpr size_t kLocalPieces = 64;
  Region::Span local[kLocalPieces];
  std::vector<Region::Span> heap;
  clip->VisitBands([&](int32_t top, int32_t bottom, const Region::Span* spans, size_t count) {
    const int64_t y0 = std::max<int64_t>(top, area.Top), y1 = std::min<int64_t>(bottom, area.Bottom);
    if (y0 >= y1) return;
    // Spans are sorted and disjoint: those meeting the area are one run, trimmed only at its ends.
    size_t a = 0, b = count;
    while (a < b && spans[a].Right <= area.Left) ++a;
    while (b > a && spans[b - 1].Left >= area.Right) --b;
    if (a == b) return;
    const Region::Span* run = spans + a;
    const size_t n = b - a;
    if (run[0].Left < area.Left || run[n - 1].Right > area.Right) {
      Region::Span* copy = local;
      if (n > kLocalPieces) {
        heap.assign(run, run + n);
        copy = heap.data();
      } else {
        std::copy(run, run + n, copy);
      }
      copy[0].Left = std::max(copy[0].Left, int32_t(area.Left));
      copy[n - 1].Right = std::min(copy[n - 1].Right, int32_t(area.Right));
      run = copy;
    }
    f(int32_t(y0), int32_t(y1), run, n);
  });
}

// Sets n pixels to one value, sixteen bytes at a time where the machine has SSE2.
inline void FillPixels(Pixel* p, size_t n, Pixel value) {
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(int32_t(value));
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k + 4), v);
  }
  for (; k < n; ++k) p[k] = value;
#else
  std::fill(p, p + n, value);
#endif
}

class ChangedBox {
 public:
  void Add(int32_t top, int32_t bottom, const Region::Span* pieces, size_t count) {
    if (count == 0 || top >= bottom) return;
    box_ = Union(box_, Rect{pieces[0].Left, top, pieces[count - 1].Right, bottom});
  }
  Rect Result() const { return box_; }

 private:
  Rect box_{};
};

}  // namespace raster::detail

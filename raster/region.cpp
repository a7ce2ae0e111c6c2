/*
 * Implements Region's boolean operations, construction and queries. RegionBuilder takes bands from
 * the top down, merges the spans within a band and joins a band onto the one above when their
 * spans are equal, so Finish yields the canonical form and its bounding box. RegionSweep walks the
 * band lists of two regions (or many, for UnionOf) downwards, cutting rows wherever any band
 * starts or ends, combines each slice's spans and feeds the slices to a builder.
 */
#include "raster/region.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace raster {

namespace {

using Span = Region::Span;

// Stands for the next edge of a list that is used up; a minimum over the lists reaches it only
// when all are used up.
constexpr int64_t kNone = std::numeric_limits<int64_t>::max();

using SpanOp = bool (*)(bool inA, bool inB);

bool UnionOp(bool a, bool b) { return a || b; }
bool IntersectOp(bool a, bool b) { return a && b; }
bool DifferenceOp(bool a, bool b) { return a && !b; }

// Walks the span boundaries of both lists in x order and emits the maximal runs where op holds.
void CombineSpans(const Span* a, size_t na, const Span* b, size_t nb, SpanOp op,
                  std::vector<Span>& out) {
  size_t i = 0, j = 0;
  bool inA = false, inB = false, inside = false;
  int32_t start = 0;
  for (;;) {
    // Inside a span the next edge is its Right, outside it is the next Left. When both lists have
    // an edge at the same x, both toggle before the predicate is tested, so no zero-width span is
    // emitted and touching results merge: the union of [0,5) and [5,8) gives [0,8).
    const int64_t nextA = i < na ? (inA ? a[i].Right : a[i].Left) : kNone;
    const int64_t nextB = j < nb ? (inB ? b[j].Right : b[j].Left) : kNone;
    const int64_t x = std::min(nextA, nextB);
    if (x == kNone) break;
    if (nextA == x) {
      if (inA) ++i;
      inA = !inA;
    }
    if (nextB == x) {
      if (inB) ++j;
      inB = !inB;
    }
    // Example, difference of [0,10) and [3,5): true at 0, false at 3 (emit [0,3)), true at 5,
    // false at 10 (emit [5,10)). All three predicates are false outside both lists, so the last
    // run is always closed.
    const bool now = op(inA, inB);
    if (now == inside) continue;
    if (now) {
      start = int32_t(x);
    } else {
      out.push_back(Span{start, int32_t(x)});
    }
    inside = now;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builder

void RegionBuilder::AddBand(int32_t top, int32_t bottom, const Region::Span* spans,
                            size_t count) {
  // Empty row ranges and empty spans are dropped, so no band is stored without spans.
  if (top >= bottom) return;
  auto& bands = region_.bands_;
  auto& all = region_.spans_;
  if (count == 1) {
    // Most shape rows are one span: no merging, and the band below is compared directly.
    if (spans[0].Left >= spans[0].Right) return;
    assert(bands.empty() || bands.back().Bottom <= top);
    // Joining onto the band directly above when the spans are equal keeps the merged-band form
    // that lets operator== compare pixel sets.
    if (!bands.empty() && bands.back().Bottom == top && bands.back().Count == 1 &&
        all[bands.back().First] == spans[0]) {
      bands.back().Bottom = bottom;
      return;
    }
    bands.push_back(Region::BandRef{top, bottom, uint32_t(all.size()), 1});
    all.push_back(spans[0]);
    return;
  }
  scratch_.clear();
  for (size_t k = 0; k < count; ++k) {
    const Span s = spans[k];
    if (s.Left >= s.Right) continue;
    // Input is sorted by Left, so a span overlapping or touching the last kept one extends it:
    // [0,3), [3,5), [4,9) become [0,9).
    if (!scratch_.empty() && s.Left <= scratch_.back().Right) {
      scratch_.back().Right = std::max(scratch_.back().Right, s.Right);
    } else {
      scratch_.push_back(s);
    }
  }
  if (scratch_.empty()) return;

  assert(bands.empty() || bands.back().Bottom <= top);
  if (!bands.empty() && bands.back().Bottom == top && bands.back().Count == scratch_.size() &&
      std::equal(scratch_.begin(), scratch_.end(), all.begin() + bands.back().First)) {
    bands.back().Bottom = bottom;
    return;
  }
  bands.push_back(Region::BandRef{top, bottom, uint32_t(all.size()), uint32_t(scratch_.size())});
  all.insert(all.end(), scratch_.begin(), scratch_.end());
}

Region RegionBuilder::Finish() {
  Region r = std::move(region_);
  // Reset explicitly, leaving the builder empty for reuse.
  region_ = Region();
  if (!r.bands_.empty()) {
    // Bands run top-down with sorted spans, so the box runs from the first band's Top to the last
    // band's Bottom, and across from the smallest first-span Left to the largest last-span Right.
    int32_t left = INT32_MAX, right = INT32_MIN;
    for (const Region::BandRef& b : r.bands_) {
      left = std::min(left, r.spans_[b.First].Left);
      right = std::max(right, r.spans_[b.First + b.Count - 1].Right);
    }
    r.box_ = Rect{left, r.bands_.front().Top, right, r.bands_.back().Bottom};
  }
  assert(r.IsValid());
  return r;
}

// ---------------------------------------------------------------------------------------------
// The band sweep: every boolean operation is this routine with a different span predicate.

class RegionSweep {
 public:
  static Region UnionOf(std::span<const Region> regions);

  static Region Run(const Region& a, const Region& b, SpanOp op) {
    RegionBuilder builder;
    std::vector<Span> scratch;
    const auto& A = a.bands_;
    const auto& B = b.bands_;
    // What the predicate does with rows where only one region has a band: those spans are copied
    // unchanged or dropped.
    const bool keepAOnly = op(true, false);
    const bool keepBOnly = op(false, true);
    size_t ia = 0, ib = 0;
    int64_t y = std::min(A.empty() ? kNone : A[0].Top, B.empty() ? kNone : B[0].Top);
    while (ia < A.size() || ib < B.size()) {
      const int64_t topA = ia < A.size() ? A[ia].Top : kNone;
      const int64_t topB = ib < B.size() ? B[ib].Top : kNone;
      const bool activeA = topA <= y;
      const bool activeB = topB <= y;
      if (!activeA && !activeB) {
        y = std::min(topA, topB);
        continue;
      }
      // An active side ends at its band's Bottom, an inactive one at its next Top, so each slice
      // lies inside one band or gap of each region; the cut is never kNone because one side is
      // active.
      const int64_t endA = activeA ? A[ia].Bottom : topA;
      const int64_t endB = activeB ? B[ib].Bottom : topB;
      const int64_t yEnd = std::min(endA, endB);
      if (activeA && activeB) {
        scratch.clear();
        CombineSpans(a.SpansOf(A[ia]), A[ia].Count, b.SpansOf(B[ib]), B[ib].Count, op, scratch);
        builder.AddBand(int32_t(y), int32_t(yEnd), scratch.data(), scratch.size());
      } else if (activeA && keepAOnly) {
        builder.AddBand(int32_t(y), int32_t(yEnd), a.SpansOf(A[ia]), A[ia].Count);
      } else if (activeB && keepBOnly) {
        builder.AddBand(int32_t(y), int32_t(yEnd), b.SpansOf(B[ib]), B[ib].Count);
      }
      // Example, intersection of A rows [0,10) with B rows [5,20): slice [0,5) has only A and is
      // dropped, slice [5,10) is combined, then A is used up and the sweep stops.
      y = yEnd;
      if (activeA && A[ia].Bottom == yEnd) ++ia;
      if (activeB && B[ib].Bottom == yEnd) ++ib;
      // A side with nothing left that the predicate drops ends the sweep early.
      if (ia == A.size() && !keepBOnly) break;
      if (ib == B.size() && !keepAOnly) break;
    }
    return builder.Finish();
  }
};

// The union of many regions in one sweep: at each step every region whose current band covers
// the rows contributes its spans, which are merged into one band.
Region RegionSweep::UnionOf(std::span<const Region> regions) {
  if (regions.empty()) return Region();
  if (regions.size() == 1) return regions.front();
  RegionBuilder builder;
  std::vector<size_t> next(regions.size(), 0);
  std::vector<Span> spans;
  int64_t y = kNone;
  for (const Region& r : regions) {
    if (!r.bands_.empty()) y = std::min<int64_t>(y, r.bands_.front().Top);
  }
  while (y != kNone) {
    int64_t yEnd = kNone, nextTop = kNone;
    spans.clear();
    for (size_t k = 0; k < regions.size(); ++k) {
      const auto& bands = regions[k].bands_;
      if (next[k] >= bands.size()) continue;
      const Region::BandRef& b = bands[next[k]];
      // Regions whose current band covers y contribute spans; the others only report where they
      // start.
      if (b.Top <= y) {
        yEnd = std::min<int64_t>(yEnd, b.Bottom);
        const Span* first = regions[k].SpansOf(b);
        spans.insert(spans.end(), first, first + b.Count);
      } else {
        nextTop = std::min<int64_t>(nextTop, b.Top);
      }
    }
    if (yEnd == kNone) {  // a gap: no region covers these rows
      y = nextTop;
      continue;
    }
    // A region starting inside the slice cuts it there, so its spans join from the next slice on.
    yEnd = std::min(yEnd, nextTop);
    // Spans from different regions interleave; AddBand needs them sorted by Left and then merges
    // overlaps.
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.Left < b.Left; });
    builder.AddBand(int32_t(y), int32_t(yEnd), spans.data(), spans.size());
    for (size_t k = 0; k < regions.size(); ++k) {
      const auto& bands = regions[k].bands_;
      if (next[k] < bands.size() && bands[next[k]].Bottom == yEnd) ++next[k];
    }
    y = yEnd;
    int64_t top = kNone;
    for (size_t k = 0; k < regions.size(); ++k) {
      const auto& bands = regions[k].bands_;
      // The next slice starts at y if some band still covers it, otherwise at the nearest top;
      // kNone, once every region is used up, ends the loop.
      if (next[k] < bands.size()) top = std::min<int64_t>(top, std::max<int64_t>(bands[next[k]].Top, y));
    }
    y = top;
  }
  return builder.Finish();
}

Region operator|(const Region& a, const Region& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return RegionSweep::Run(a, b, UnionOp);
}

Region operator&(const Region& a, const Region& b) {
  if (a.IsEmpty() || b.IsEmpty()) return Region();
  return RegionSweep::Run(a, b, IntersectOp);
}

Region operator-(const Region& a, const Region& b) {
  if (a.IsEmpty() || b.IsEmpty()) return a;
  return RegionSweep::Run(a, b, DifferenceOp);
}

Region operator^(const Region& a, const Region& b) { return (a - b) | (b - a); }

// ---------------------------------------------------------------------------------------------
// Construction and queries

Region Region::FromRect(const Rect& r) {
  // Corners are sorted per axis, so (10, 0, 0, 5) covers columns 0 to 9; a zero width or height
  // gives an empty region because AddBand drops it.
  const Rect n{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
               std::max(r.Top, r.Bottom)};
  RegionBuilder builder;
  const Span span{n.Left, n.Right};
  builder.AddBand(n.Top, n.Bottom, &span, 1);
  return builder.Finish();
}

Region Region::UnionOf(std::span<const Region> regions) {
  return RegionSweep::UnionOf(regions);
}

bool Region::Contains(int32_t x, int32_t y) const {
  // Finds the first band with Bottom > y; y lies in a gap when that band starts below it. Spans
  // are searched the same way: with spans [0,3) and [5,8), x = 4 finds [5,8), whose Left 5 > 4, so
  // the result is false.
  auto band = std::upper_bound(bands_.begin(), bands_.end(), y,
                               [](int32_t v, const BandRef& b) { return v < b.Bottom; });
  if (band == bands_.end() || band->Top > y) return false;
  const Span* first = SpansOf(*band);
  const Span* last = first + band->Count;
  const Span* s =
      std::upper_bound(first, last, x, [](int32_t v, const Span& sp) { return v < sp.Right; });
  return s != last && s->Left <= x;
}

const std::vector<Region::Band>& Region::Bands() const {
  // The nested form is cached in mutable members so that a const Region can fill it.
  if (!nestedValid_) {
    nested_.clear();
    nested_.reserve(bands_.size());
    for (const BandRef& b : bands_) {
      nested_.push_back(Band{b.Top, b.Bottom, std::vector<Span>(SpansOf(b), SpansOf(b) + b.Count)});
    }
    nestedValid_ = true;
  }
  return nested_;
}

std::vector<Rect> Region::Rects() const {
  std::vector<Rect> rects;
  rects.reserve(spans_.size());
  for (const BandRef& b : bands_) {
    for (uint32_t k = 0; k < b.Count; ++k) {
      const Span& s = spans_[b.First + k];
      rects.push_back(Rect{s.Left, b.Top, s.Right, b.Bottom});
    }
  }
  return rects;
}

Region Region::Offset(int32_t dx, int32_t dy) const {
  if (IsEmpty()) return *this;
  // Pixels that would leave the 32-bit plane are dropped before moving.
  const int64_t lo = INT32_MIN, hi = INT32_MAX;
  // Keeps only pixels that stay inside the 32-bit plane after the move: with dx = 10 the kept
  // columns end at INT32_MAX − 10, computed in 64 bits so the bound cannot overflow.
  const Rect keep{int32_t(std::max(lo, lo - dx)), int32_t(std::max(lo, lo - dy)),
                  int32_t(std::min(hi, hi - dx)), int32_t(std::min(hi, hi - dy))};
  Region moved = *this & FromRect(keep);
  for (BandRef& b : moved.bands_) {
    b.Top += dy;
    b.Bottom += dy;
  }
  for (Span& s : moved.spans_) {
    s.Left += dx;
    s.Right += dx;
  }
  // The box comes from the clipped result; an empty result keeps the all-zero box.
  if (!moved.IsEmpty()) {
    moved.box_ = Rect{moved.box_.Left + dx, moved.box_.Top + dy, moved.box_.Right + dx,
                      moved.box_.Bottom + dy};
  }
  // The shifted bands no longer match any cached nested form.
  moved.nestedValid_ = false;
  return moved;
}

bool Region::IsValid() const {
  uint32_t expectedFirst = 0;
  Rect box{};
  for (size_t k = 0; k < bands_.size(); ++k) {
    const BandRef& b = bands_[k];
    // Each band must have rows and spans, and the spans must lie in spans_ back to back in band
    // order.
    if (b.Top >= b.Bottom || b.Count == 0 || b.First != expectedFirst) return false;
    if (size_t(b.First) + b.Count > spans_.size()) return false;
    expectedFirst += b.Count;
    const Span* s = SpansOf(b);
    const Rect extent{s[0].Left, b.Top, s[b.Count - 1].Right, b.Bottom};
    box = k == 0 ? extent : Union(box, extent);
    for (uint32_t i = 0; i < b.Count; ++i) {
      if (s[i].Left >= s[i].Right) return false;
      // Touching spans are rejected too, since the builder merges them.
      if (i > 0 && s[i - 1].Right >= s[i].Left) return false;
    }
    if (k > 0) {
      const BandRef& p = bands_[k - 1];
      if (p.Bottom > b.Top) return false;
      // Equal spans across a shared edge would mean an unmerged band, which breaks the canonical
      // form.
      if (p.Bottom == b.Top && p.Count == b.Count && std::equal(s, s + b.Count, SpansOf(p)))
        return false;
    }
  }
  // Every span must belong to a band, and the stored box must match the recomputed one (all zero
  // when empty).
  return expectedFirst == spans_.size() && box == box_;
}

}  // namespace raster

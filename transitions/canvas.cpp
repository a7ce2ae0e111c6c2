#include "transitions/canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "raster/blit.h"

namespace transitions {

using raster::Rect;

void Canvas::CopyRect(const Rect& dstRect, const raster::Bitmap& src, const Rect& srcRect) {
  const raster::Region* clip = clip_ ? &*clip_ : nullptr;
  const raster::Bitmap* from = &src;
  if (&src == &pixels_) {
    const Rect read = raster::Intersect(srcRect.Normalized(), pixels_.Bounds());
    const Rect written = raster::Intersect(dstRect.Normalized(), pixels_.Bounds());
    if (!raster::Intersect(read, written).IsEmpty()) {
      // Overlapping self-copy: read from a copy of the source pixels, kept at their own
      // coordinates. A copy reads only source pixels inside both srcRect and the bitmap (a
      // stretch clamps to the bitmap's edge, which then is an edge of srcRect's part too).
      if (scratch_.Width() != pixels_.Width() || scratch_.Height() != pixels_.Height()) {
        scratch_.SetSize(pixels_.Width(), pixels_.Height());
      }
      const size_t bytes = size_t(read.Right - read.Left) * sizeof(raster::Pixel);
      for (int32_t y = read.Top; y < read.Bottom; ++y) {
        std::memcpy(scratch_.Row(y) + read.Left, pixels_.Row(y) + read.Left, bytes);
      }
      from = &scratch_;
    }
  }
  const Rect changed = raster::CopyRect(pixels_, dstRect, *from, srcRect, clip);
  Report(DrawKind::Copy, dstRect, srcRect, src, changed);
}

void Canvas::Draw(int32_t x, int32_t y, const raster::Bitmap& src) {
  const Rect dst{x, y, x + src.Width(), y + src.Height()};
  const Rect changed = clip_ ? raster::CopyRect(pixels_, dst, src, src.Bounds(), &*clip_)
                             : raster::Draw(pixels_, x, y, src);
  Report(DrawKind::Draw, dst, src.Bounds(), src, changed);
}

void Canvas::SelectClip(raster::Region region) {
  if (clip_) {
    clip_ = *clip_ & region;
  } else {
    clip_ = std::move(region);
  }
  clipBoxFor_ = Rect{};
}

void Canvas::ClearClip() {
  clip_.reset();
  clipBoxFor_ = Rect{};
}

Rect Canvas::ClipBox() const {
  const Rect bounds = pixels_.Bounds();
  if (!clip_) return bounds;
  // Every drawing call reports the clip box, so it is kept until the clip or the bitmap's size
  // changes.
  if (clipBoxFor_ != bounds) {
    clipBox_ = ClipBoxWithin(bounds);
    clipBoxFor_ = bounds;
  }
  return clipBox_;
}

Rect Canvas::ClipBoxWithin(const Rect& bounds) const {
  const Rect box = clip_->Box();
  if (raster::Intersect(box, bounds) == box) return box;
  // The clip reaches off the bitmap: bound only its pixels on the bitmap, as a device context's
  // clip box does (the two boxes' intersection can be larger).
  Rect on;
  clip_->VisitBands([&](int32_t top, int32_t bottom, const raster::Region::Span* spans,
                        size_t count) {
    if (bottom <= bounds.Top || top >= bounds.Bottom) return;
    // Spans are sorted and disjoint: those on the bitmap are one run.
    size_t a = 0, b = count;
    while (a < b && spans[a].Right <= bounds.Left) ++a;
    while (b > a && spans[b - 1].Left >= bounds.Right) --b;
    if (a == b) return;
    const Rect part{spans[a].Left, top, spans[b - 1].Right, bottom};
    on = raster::Union(on, raster::Intersect(part, bounds));
  });
  return on;
}

Rect Canvas::TakeDirty() { return std::exchange(dirty_, Rect{}); }

void Canvas::Report(DrawKind kind, const Rect& dst, const Rect& src, const raster::Bitmap& source,
                    const Rect& changed) {
  dirty_ = raster::Union(dirty_, changed);
  if (observer_ == nullptr) return;
  DrawOp op;
  op.Kind = kind;
  op.Dst = dst;
  op.Src = src;
  op.Source = &source;
  op.Clip = clip_ ? &*clip_ : nullptr;
  op.ClipBox = clip_ ? ClipBox() : pixels_.Bounds();
  op.Changed = changed;
  observer_->OnDraw(op);
}

}  // namespace transitions

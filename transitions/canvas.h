#pragma once
// Canvas: the transition target. It wraps the bitmap the host shows, forwards every drawing
// operation to the raster layer, keeps the selected clip region the way a device context does,
// tells an optional observer of each operation (tests record runs with it) and accumulates the
// rectangle of changed pixels, which the host takes when it presents a step.
#include <cstdint>
#include <optional>

#include "raster/bitmap.h"
#include "raster/rect.h"
#include "raster/region.h"

namespace transitions {

enum class DrawKind {
  Copy,  // CopyRect: a block transfer, stretched when the rectangles differ in size
  Draw,  // Draw: a whole bitmap at a point
};

struct DrawOp {
  DrawKind Kind = DrawKind::Copy;
  raster::Rect Dst;                        // as given (may be descending); Draw: the bitmap's box
  raster::Rect Src;                        // as given; Draw: the source bitmap's bounds
  const raster::Bitmap* Source = nullptr;  // what was read: the new frame, the target itself...
  const raster::Region* Clip = nullptr;    // the selected clip, valid during the call only
  raster::Rect ClipBox;                    // Canvas::ClipBox() at the time of the call
  raster::Rect Changed;                    // destination pixels written, ascending
};

class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void OnDraw(const DrawOp& op) = 0;
};

class Canvas {
 public:
  explicit Canvas(raster::Bitmap& pixels, DrawObserver* observer = nullptr)
      : pixels_(pixels), observer_(observer) {}

  raster::Bitmap& Pixels() { return pixels_; }
  const raster::Bitmap& Pixels() const { return pixels_; }
  int32_t Width() const { return pixels_.Width(); }
  int32_t Height() const { return pixels_.Height(); }
  void SetObserver(DrawObserver* observer) { observer_ = observer; }

  // Copies srcRect of src onto dstRect, stretched when the sizes differ, descending rectangles
  // as the raster layer treats them, through the selected clip. src may be this canvas's own
  // bitmap, also with overlapping rectangles (the source rows are read before any is written).
  void CopyRect(const raster::Rect& dstRect, const raster::Bitmap& src, const raster::Rect& srcRect);
  // Draws the whole of src with its top-left corner at (x, y), through the selected clip.
  void Draw(int32_t x, int32_t y, const raster::Bitmap& src);

  // Intersects the clip with `region` (no clip yet: the clip becomes `region`).
  void SelectClip(raster::Region region);
  void ClearClip();
  bool HasClip() const { return clip_.has_value(); }
  // Bounding box of the pixels drawing may reach: the clip within the bitmap, or the bitmap.
  raster::Rect ClipBox() const;

  // The rectangle changed since the last call (ascending; empty when nothing changed).
  raster::Rect TakeDirty();

 private:
  void Report(DrawKind kind, const raster::Rect& dst, const raster::Rect& src,
              const raster::Bitmap& source, const raster::Rect& changed);

  raster::Rect ClipBoxWithin(const raster::Rect& bounds) const;

  raster::Bitmap& pixels_;
  DrawObserver* observer_;
  std::optional<raster::Region> clip_;
  mutable raster::Rect clipBox_;     // ClipBox() of clip_ on a bitmap of bounds clipBoxFor_
  mutable raster::Rect clipBoxFor_;  // empty: not computed
  raster::Rect dirty_;
  raster::Bitmap scratch_;  // rows of a self-copy's source, reused between calls
};

}  // namespace transitions

/*
 * Clips the target to the region, intersected with any earlier clip, copies the new frame within
 * the clip box, then clears every clip.
 */
#include "transitions/clip_copy.h"

#include <utility>

namespace transitions {

void CopyThroughRegion(FamilyContext& c, raster::Region region) {
  c.Target.SelectClip(std::move(region));
  const raster::Rect box = c.Target.ClipBox();
  c.Target.CopyRect(box, c.Source, box);
  c.Target.ClearClip();
}

}  // namespace transitions

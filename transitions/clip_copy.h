#pragma once
// The drawing step of the region families: clip the target to a region, copy the new frame
// within the clip's bounding box, drop the clip.
#include "raster/region.h"
#include "transitions/families.h"

namespace transitions {

void CopyThroughRegion(FamilyContext& c, raster::Region region);

}  // namespace transitions

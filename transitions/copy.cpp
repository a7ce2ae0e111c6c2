/*
 * Effect 0: copies the whole new frame in one go, ending without yielding a step pause.
 */
#include "transitions/families.h"

namespace transitions {

FamilySteps CopyTransition(FamilyContext& c) {
  const raster::Rect all{0, 0, c.W, c.H};
  c.Target.CopyRect(all, c.Source, all);
  co_return;
}

}  // namespace transitions

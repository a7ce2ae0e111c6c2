/*
 * Turns metafile header rectangles into pixel sizes. An enhanced metafile's frame is converted
 * from hundredths of a millimetre at dpi, rounding halves up. When either converted side is not
 * positive, the inclusive bounds are used instead.
 */
#include "player/pictures/metafile_size.h"

namespace pictures {

namespace {

constexpr int64_t kHundredthsOfMmPerInch = 2540;

// A side of the frame in pixels. At most (2^32 - 1) × (2^31 - 1) before the division: fits.
int64_t FrameSide(int32_t from, int32_t to, int32_t dpi) {
  const int64_t length = int64_t(to) - int64_t(from);
  // Empty or reversed edges and a non-positive dpi give 0, which sends EnhancedMetafileSize to the
  // bounds.
  if (length <= 0 || dpi <= 0) return 0;
  // For example, 2540 hundredths at 96 dpi gives (243840 + 1270) / 2540 = 96.
  return (length * dpi + kHundredthsOfMmPerInch / 2) / kHundredthsOfMmPerInch;
}

}  // namespace

MetafileSize InclusiveBoundsSize(const MetafileRect& bounds) {
  return {int64_t(bounds.Right) - int64_t(bounds.Left) + 1, int64_t(bounds.Bottom) - int64_t(bounds.Top) + 1};
}

MetafileSize EnhancedMetafileSize(const MetafileRect& frame, const MetafileRect& bounds, int32_t dpi) {
  const MetafileSize framed{FrameSide(frame.Left, frame.Right, dpi), FrameSide(frame.Top, frame.Bottom, dpi)};
  if (framed.Width <= 0 || framed.Height <= 0) return InclusiveBoundsSize(bounds);
  return framed;
}

}  // namespace pictures

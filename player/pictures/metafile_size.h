#pragma once
// The pixel size of a metafile from the rectangles of its header. The edges come from the file,
// so their differences are taken in 64 bits: a 32-bit right - left + 1 can overflow before the
// size is checked. The result is checked with CheckPictureSize before anything narrows it.
#include <cstdint>

namespace pictures {

// A rectangle as a metafile header stores it: four 32-bit edges.
struct MetafileRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

struct MetafileSize {
  int64_t Width = 0;
  int64_t Height = 0;

  bool operator==(const MetafileSize&) const = default;
};

// Inclusive bounds in pixels: Right - Left + 1 by Bottom - Top + 1.
MetafileSize InclusiveBoundsSize(const MetafileRect& bounds);

// An enhanced metafile: its frame (hundredths of a millimetre) at `dpi` pixels per inch, halves
// rounded up; when either side comes out 0 or below, its inclusive bounds.
MetafileSize EnhancedMetafileSize(const MetafileRect& frame, const MetafileRect& bounds, int32_t dpi);

}  // namespace pictures

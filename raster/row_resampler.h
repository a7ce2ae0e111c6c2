#pragma once
// RowResampler: a picture scaled with the resampling filter, produced one output row at a time.
//
// Per axis, area averaging when shrinking and bilinear interpolation when enlarging, with 14-bit
// fixed-point weights; the horizontal pass runs first and is rounded to bytes, then the vertical
// one. Only the few horizontally filtered source rows that the current output row reads are
// kept, so scaling a photo to the screen needs a handful of screen rows, not a second picture.
// All four bytes of each pixel are filtered alike.
#include <cstdint>
#include <vector>

#include "raster/bitmap.h"
#include "raster/pieces.h"

namespace raster {

class RowResampler {
 public:
  // The pixels `part` (within 0, 0, fullWidth, fullHeight) of src scaled to fullWidth ×
  // fullHeight; neither src nor `part` may be empty.
  RowResampler(const Bitmap& src, int64_t fullWidth, int64_t fullHeight, const detail::Box& part);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Writes output row j (0 .. Height() - 1) to out, Width() pixels. Asked for in ascending
  // order, each source row is filtered once.
  void Row(int32_t j, Pixel* out);

  // The taps of one axis: output pixel j reads Count[j] source pixels from Start[j] with the
  // weights from Weights[WeightIndex[j]], summing to 1 << 14.
  struct Taps {
    std::vector<int32_t> Start, Count, WeightIndex;
    std::vector<int32_t> Weights;
  };

 private:
  const Pixel* FilteredRow(int32_t sourceRow);

  const Bitmap& src_;
  int32_t width_ = 0, height_ = 0;
  Taps across_, down_;
  // Horizontally filtered source rows, source row r in slot r % slots_.
  int32_t slots_ = 0;
  Bitmap ring_;
  int32_t filteredLo_ = 0, filteredHi_ = 0;  // source rows held in the ring
  std::vector<const Pixel*> rows_;
};

}  // namespace raster

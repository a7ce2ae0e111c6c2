#include "raster/resample.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster/wide_math.h"

namespace raster {

namespace {

constexpr int kWeightBits = 14;
constexpr int32_t kOne = 1 << kWeightBits;

// The taps of one axis: output pixel j reads Count source pixels from Start with weights summing
// to kOne.
struct Taps {
  std::vector<int32_t> Start, Count, WeightIndex;
  std::vector<int32_t> Weights;
};

Taps AreaTaps(int64_t sLen, int64_t dLen, int64_t j0, int64_t j1) {
  // Output pixel j covers [j·sLen, (j+1)·sLen) and source pixel i covers [i·dLen, (i+1)·dLen),
  // both in units of 1/dLen source pixel.
  Taps t;
  for (int64_t j = j0; j < j1; ++j) {
    const int64_t lo = j * sLen, hi = (j + 1) * sLen;
    const int64_t first = lo / dLen, last = (hi - 1) / dLen;
    t.Start.push_back(int32_t(first));
    t.Count.push_back(int32_t(last - first + 1));
    t.WeightIndex.push_back(int32_t(t.Weights.size()));
    int32_t sum = 0, largestWeight = -1;
    size_t largest = 0;
    for (int64_t i = first; i <= last; ++i) {
      const int64_t overlap = std::min(hi, (i + 1) * dLen) - std::max(lo, i * dLen);
      const int32_t w = int32_t(detail::FloorMulDiv(2 * overlap, kOne, sLen) + 1) / 2;
      if (w > largestWeight) largestWeight = w, largest = t.Weights.size();
      t.Weights.push_back(w);
      sum += w;
    }
    // Rounding leftovers go to the heaviest tap so that a flat area stays flat.
    t.Weights[largest] += kOne - sum;
  }
  return t;
}

Taps BilinearTaps(int64_t sLen, int64_t dLen, int64_t j0, int64_t j1) {
  // Output centre j + 1/2 maps to source position ((2j+1)·sLen − dLen) / (2·dLen) measured from
  // the centre of source pixel 0.
  Taps t;
  for (int64_t j = j0; j < j1; ++j) {
    const int64_t num = (2 * j + 1) * sLen - dLen, den = 2 * dLen;
    const int64_t i0 = detail::FloorDiv(num, den);
    t.WeightIndex.push_back(int32_t(t.Weights.size()));
    if (i0 < 0 || i0 + 1 >= sLen) {
      t.Start.push_back(int32_t(std::clamp<int64_t>(i0, 0, sLen - 1)));
      t.Count.push_back(1);
      t.Weights.push_back(kOne);
      continue;
    }
    const int64_t frac = num - i0 * den;
    const int32_t w1 = int32_t(detail::FloorMulDiv(frac, kOne, den) +
                               (detail::FloorMulDiv(2 * frac, kOne, den) & 1));
    t.Start.push_back(int32_t(i0));
    t.Count.push_back(2);
    t.Weights.push_back(kOne - w1);
    t.Weights.push_back(w1);
  }
  return t;
}

Taps AxisTaps(int64_t sLen, int64_t dLen, int64_t j0, int64_t j1) {
  if (dLen < sLen) return AreaTaps(sLen, dLen, j0, j1);
  if (dLen > sLen) return BilinearTaps(sLen, dLen, j0, j1);
  Taps t;
  for (int64_t j = j0; j < j1; ++j) {
    t.Start.push_back(int32_t(j));
    t.Count.push_back(1);
    t.WeightIndex.push_back(int32_t(t.Weights.size()));
    t.Weights.push_back(kOne);
  }
  return t;
}

// Two channels of a pixel 32 bits apart, so weighted sums of up to kOne × 255 stay in their lane.
inline uint64_t EvenLanes(Pixel p) { return (p & 0xFFu) | (uint64_t(p & 0xFF0000u) << 16); }
inline uint64_t OddLanes(Pixel p) { return ((p >> 8) & 0xFFu) | (uint64_t(p >> 24) << 32); }

inline Pixel PackLanes(uint64_t even, uint64_t odd) {
  constexpr uint64_t half = uint64_t(kOne / 2) | (uint64_t(kOne / 2) << 32);
  even = (even + half) >> kWeightBits;
  odd = (odd + half) >> kWeightBits;
  return Pixel((even & 0xFF) | ((even >> 16) & 0xFF0000u) | ((odd & 0xFF) << 8) |
               (((odd >> 32) & 0xFF) << 24));
}

}  // namespace

Bitmap ResamplePart(const Bitmap& src, int64_t fullWidth, int64_t fullHeight,
                    const detail::Box& part) {
  const int64_t outW = part.Right - part.Left, outH = part.Bottom - part.Top;
  if (outW <= 0 || outH <= 0) return Bitmap();
  Bitmap out{int32_t(outW), int32_t(outH)};
  if (src.IsEmpty()) return out;

  const Taps tx = AxisTaps(src.Width(), fullWidth, part.Left, part.Right);
  const Taps ty = AxisTaps(src.Height(), fullHeight, part.Top, part.Bottom);

  // Horizontal pass over just the source rows the vertical taps read.
  const int32_t rowLo = ty.Start.front();
  const int32_t rowHi = ty.Start.back() + ty.Count.back();
  Bitmap across{int32_t(outW), rowHi - rowLo};
  for (int32_t y = rowLo; y < rowHi; ++y) {
    const Pixel* in = src.Row(y);
    Pixel* o = across.Row(y - rowLo);
    for (int64_t j = 0; j < outW; ++j) {
      const Pixel* s = in + tx.Start[j];
      const int32_t* w = tx.Weights.data() + tx.WeightIndex[j];
      uint64_t even = 0, odd = 0;
      for (int32_t k = 0; k < tx.Count[j]; ++k) {
        even += EvenLanes(s[k]) * uint32_t(w[k]);
        odd += OddLanes(s[k]) * uint32_t(w[k]);
      }
      o[j] = PackLanes(even, odd);
    }
  }

  // Vertical pass, row by row, accumulating whole rows.
  std::vector<uint64_t> even(static_cast<size_t>(outW)), odd(static_cast<size_t>(outW));
  for (int64_t j = 0; j < outH; ++j) {
    std::fill(even.begin(), even.end(), 0);
    std::fill(odd.begin(), odd.end(), 0);
    const int32_t* w = ty.Weights.data() + ty.WeightIndex[j];
    for (int32_t k = 0; k < ty.Count[j]; ++k) {
      const Pixel* in = across.Row(ty.Start[j] + k - rowLo);
      const uint64_t weight = uint32_t(w[k]);
      for (int64_t x = 0; x < outW; ++x) {
        even[x] += EvenLanes(in[x]) * weight;
        odd[x] += OddLanes(in[x]) * weight;
      }
    }
    Pixel* o = out.Row(int32_t(j));
    for (int64_t x = 0; x < outW; ++x) o[x] = PackLanes(even[x], odd[x]);
  }
  return out;
}

}  // namespace raster

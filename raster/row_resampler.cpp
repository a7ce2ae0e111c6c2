#include "raster/row_resampler.h"

#include <algorithm>

#include "raster/wide_math.h"

namespace raster {

namespace {

constexpr int kWeightBits = 14;
constexpr int32_t kOne = 1 << kWeightBits;

using Taps = RowResampler::Taps;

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

constexpr int32_t kHalf = kOne / 2;

// Two weights for one multiply-add: the first in the low half.
inline int32_t WeightPair(int32_t first, int32_t second) { return first | (second << 16); }

#if defined(__SSE2__)

// One output pixel from its taps: channel sums of pixel × weight, two taps per multiply-add.
inline Pixel FilterPixel(const Pixel* s, const int32_t* w, int32_t count) {
  const __m128i zero = _mm_setzero_si128();
  __m128i sum = _mm_set1_epi32(kHalf);
  int32_t k = 0;
  for (; k + 1 < count; k += 2) {
    __m128i p = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + k)), zero);
    p = _mm_unpacklo_epi16(p, _mm_srli_si128(p, 8));  // b0 b1 g0 g1 r0 r1 x0 x1
    sum = _mm_add_epi32(sum, _mm_madd_epi16(p, _mm_set1_epi32(WeightPair(w[k], w[k + 1]))));
  }
  if (k < count) {
    __m128i p = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(s[k])), zero);
    p = _mm_unpacklo_epi16(p, zero);
    sum = _mm_add_epi32(sum, _mm_madd_epi16(p, _mm_set1_epi32(w[k])));
  }
  sum = _mm_srli_epi32(sum, kWeightBits);
  sum = _mm_packs_epi32(sum, sum);
  return Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}

// Channel sums of four pixels of rows a and b, weighted by the pair w, added to sums[0..3].
inline void AddTwoRows(__m128i a, __m128i b, __m128i w, __m128i* sums) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_unpacklo_epi8(a, b), hi = _mm_unpackhi_epi8(a, b);
  sums[0] = _mm_add_epi32(sums[0], _mm_madd_epi16(_mm_unpacklo_epi8(lo, zero), w));
  sums[1] = _mm_add_epi32(sums[1], _mm_madd_epi16(_mm_unpackhi_epi8(lo, zero), w));
  sums[2] = _mm_add_epi32(sums[2], _mm_madd_epi16(_mm_unpacklo_epi8(hi, zero), w));
  sums[3] = _mm_add_epi32(sums[3], _mm_madd_epi16(_mm_unpackhi_epi8(hi, zero), w));
}

// Columns [0, n) of the weighted sum of rows; returns how many columns it did (a multiple of 4).
int64_t BlendRowsWide(const Pixel* const* rows, const int32_t* w, int32_t count, Pixel* out,
                      int64_t n) {
  int64_t x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i sums[4];
    for (__m128i& s : sums) s = _mm_set1_epi32(kHalf);
    int32_t k = 0;
    for (; k + 1 < count; k += 2) {
      AddTwoRows(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + x)),
                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k + 1] + x)),
                 _mm_set1_epi32(WeightPair(w[k], w[k + 1])), sums);
    }
    if (k < count) {
      AddTwoRows(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + x)),
                 _mm_setzero_si128(), _mm_set1_epi32(w[k]), sums);
    }
    for (__m128i& s : sums) s = _mm_srli_epi32(s, kWeightBits);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(sums[0], sums[1]),
                                            _mm_packs_epi32(sums[2], sums[3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), packed);
  }
  return x;
}

#else

inline Pixel FilterPixel(const Pixel* s, const int32_t* w, int32_t count) {
  uint32_t sum[4] = {kHalf, kHalf, kHalf, kHalf};
  for (int32_t k = 0; k < count; ++k) {
    for (int c = 0; c < 4; ++c) sum[c] += ((s[k] >> (8 * c)) & 0xFFu) * uint32_t(w[k]);
  }
  Pixel p = 0;
  for (int c = 0; c < 4; ++c) p |= (sum[c] >> kWeightBits) << (8 * c);
  return p;
}

int64_t BlendRowsWide(const Pixel* const*, const int32_t*, int32_t, Pixel*, int64_t) { return 0; }

#endif

// Columns [from, n) of the weighted sum of rows, one pixel at a time.
void BlendRowsNarrow(const Pixel* const* rows, const int32_t* w, int32_t count, Pixel* out,
                     int64_t from, int64_t n) {
  for (int64_t x = from; x < n; ++x) {
    uint32_t sum[4] = {kHalf, kHalf, kHalf, kHalf};
    for (int32_t k = 0; k < count; ++k) {
      for (int c = 0; c < 4; ++c) sum[c] += ((rows[k][x] >> (8 * c)) & 0xFFu) * uint32_t(w[k]);
    }
    Pixel p = 0;
    for (int c = 0; c < 4; ++c) p |= (sum[c] >> kWeightBits) << (8 * c);
    out[x] = p;
  }
}

}  // namespace

RowResampler::RowResampler(const Bitmap& src, int64_t fullWidth, int64_t fullHeight,
                           const detail::Box& part)
    : src_(src),
      width_(int32_t(part.Right - part.Left)),
      height_(int32_t(part.Bottom - part.Top)),
      across_(AxisTaps(src.Width(), fullWidth, part.Left, part.Right)),
      down_(AxisTaps(src.Height(), fullHeight, part.Top, part.Bottom)) {
  slots_ = *std::max_element(down_.Count.begin(), down_.Count.end());
  ring_.SetSize(width_, slots_);
  rows_.resize(size_t(slots_));
}

const Pixel* RowResampler::FilteredRow(int32_t sourceRow) {
  Pixel* slot = ring_.Row(sourceRow % slots_);
  if (sourceRow >= filteredLo_ && sourceRow < filteredHi_) return slot;
  const Pixel* in = src_.Row(sourceRow);
  for (int32_t j = 0; j < width_; ++j) {
    slot[j] = FilterPixel(in + across_.Start[size_t(j)],
                          across_.Weights.data() + across_.WeightIndex[size_t(j)],
                          across_.Count[size_t(j)]);
  }
  return slot;
}

void RowResampler::Row(int32_t j, Pixel* out) {
  const int32_t first = down_.Start[size_t(j)], count = down_.Count[size_t(j)];
  // Rows filtered for the previous output row are reused while the window moves down.
  if (first < filteredLo_ || first >= filteredHi_) {
    filteredLo_ = filteredHi_ = first;
  } else {
    filteredLo_ = first;
  }
  for (int32_t k = 0; k < count; ++k) {
    rows_[size_t(k)] = FilteredRow(first + k);
    if (first + k >= filteredHi_) {
      filteredHi_ = first + k + 1;
      filteredLo_ = std::max(filteredLo_, filteredHi_ - slots_);
    }
  }
  const int32_t* w = down_.Weights.data() + down_.WeightIndex[size_t(j)];
  const int64_t done = BlendRowsWide(rows_.data(), w, count, out, width_);
  BlendRowsNarrow(rows_.data(), w, count, out, done, width_);
}

}  // namespace raster

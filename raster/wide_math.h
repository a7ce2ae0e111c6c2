#pragma once
// Exact integer helpers for pixel geometry whose intermediate products can pass 64 bits when
// callers hand in extreme 32-bit coordinates. Results are the same on every build.
#include <cstdint>

namespace raster::detail {

inline int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  const int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

inline int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
  const int64_t q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

// floor(a × b / c) for 0 <= a, b < 2^62, 0 < c, with the product held in 128 bits; the quotient
// must fit in 63 bits.
inline int64_t FloorMulDivWide(uint64_t a, uint64_t b, uint64_t c) {
  const uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
  const uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
  const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
  const uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  uint64_t lo = (ll & 0xFFFFFFFFu) | (mid << 32);
  uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
  // Restoring division, one bit at a time; used once per operation, never per pixel.
  uint64_t quotient = 0, rest = 0;
  for (int bit = 127; bit >= 0; --bit) {
    const uint64_t top = rest >> 63;
    rest = (rest << 1) | ((bit >= 64 ? hi >> (bit - 64) : lo >> bit) & 1u);
    quotient <<= 1;
    if (top || rest >= c) {
      rest -= c;
      quotient |= 1u;
    }
  }
  return int64_t(quotient);
}

// floor(a × b / c) for a, b >= 0, c > 0.
inline int64_t FloorMulDiv(int64_t a, int64_t b, int64_t c) {
  int64_t product;
  if (!__builtin_mul_overflow(a, b, &product)) return product / c;
  return FloorMulDivWide(uint64_t(a), uint64_t(b), uint64_t(c));
}

}  // namespace raster::detail

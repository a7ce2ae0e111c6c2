#pragma once
// What the transition benchmarks share: the thread's CPU time and generated frames.
#include <ctime>
#include <cstdint>

#include "raster/bitmap.h"

namespace transitions::bench {

// Thread CPU time in seconds: what the work costs, whatever else the machine is doing.
inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A frame of w × h whose every pixel differs from its neighbours; `salt` tells two frames apart.
inline raster::Bitmap Picture(int32_t w, int32_t h, uint32_t salt) {
  raster::Bitmap b(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) b.Set(x, y, (uint32_t(x * 31 + y * 17) ^ salt) & 0xFFFFFF);
  }
  return b;
}

}  // namespace transitions::bench

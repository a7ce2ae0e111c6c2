/*
 * Times each of the styles 0 to 12 painting a 1920x1080 bitmap, in milliseconds.
 */
#include <benchmark/benchmark.h>

#include "gradient/gradient.h"

namespace {

void BM_PaintGradient(benchmark::State& state) {
  const auto style = uint8_t(state.range(0));
  raster::Bitmap dst(1920, 1080);
  for (auto _ : state) {
    gradient::PaintGradient(dst, style, 0x0000FF, 0xFF8000, raster::Rect{0, 0, 1920, 1080});
    // DoNotOptimize keeps the painting from being dropped as unused.
    benchmark::DoNotOptimize(dst.Data());
  }
}
BENCHMARK(BM_PaintGradient)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

}  // namespace

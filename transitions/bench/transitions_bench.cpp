// Whole runs of every effect, with a pacer that does nothing: CPU time per run, the bytes the
// run writes (the changed rectangles of its drawing calls; for a clipped copy its bounding box),
// and the CPU time a memcpy of as many bytes takes, in frame-sized pieces. Counters:
// written_MB, memcpy_ms, ratio (run time / memcpy time), allocs (heap allocations per run),
// and pattern_ratio: the CPU time of copying the same rectangles in the same order with one
// raster::CopyRect each and nothing else, over the memcpy time. A run drawn as many narrow strips
// cannot go below its pattern_ratio (each row of a strip touches its own cache lines); the gap
// between ratio and pattern_ratio is the effect's own overhead.
//
//   build/native/bin/transitions_bench --benchmark_filter='1920x1080'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "raster/blit.h"
#include "transitions/bench/allocation_counter.h"
#include "transitions/bench/bench_frames.h"
#include "transitions/canvas.h"
#include "transitions/effect_names.h"
#include "transitions/transition.h"

namespace {

using transitions::bench::CpuSeconds;
using transitions::bench::Picture;

// One transition stepped to its end with no pauses, from a fixed seed.
void RunToEnd(transitions::Canvas& canvas, const raster::Bitmap& newFrame, int32_t effect,
              int32_t steps, base::RandomGenerator& random) {
  random.Seed = 4242;
  transitions::Transition transition(canvas, newFrame, effect, steps, random);
  while (transition.Step()) {
  }
  transition.Finish();
}

class ByteCounter : public transitions::DrawObserver {
 public:
  void OnDraw(const transitions::DrawOp& op) override {
    Bytes += op.Changed.Width() * op.Changed.Height() * 4;
  }
  int64_t Bytes = 0;
};

class RectRecorder : public transitions::DrawObserver {
 public:
  void OnDraw(const transitions::DrawOp& op) override { Rects.push_back(op.Changed); }
  std::vector<raster::Rect> Rects;
};

// Seconds for copying `rects` of `from` onto `to` straight through the raster layer, best of a
// few tries.
double PatternSeconds(const std::vector<raster::Rect>& rects, const raster::Bitmap& from,
                      raster::Bitmap& to) {
  double best = 1e30;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const double start = CpuSeconds();
    for (const raster::Rect& r : rects) {
      raster::CopyRect(to, r, from, r);
      benchmark::ClobberMemory();
    }
    best = std::min(best, CpuSeconds() - start);
  }
  return best;
}

// Seconds for copying `bytes` in frame-sized memcpy calls, best of a few tries.
double MemcpySeconds(int64_t bytes, size_t frameBytes) {
  if (bytes <= 0) return 0;
  std::vector<char> from(frameBytes, 1), to(frameBytes);
  double best = 1e30;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const double start = CpuSeconds();
    for (int64_t left = bytes; left > 0; left -= int64_t(frameBytes)) {
      std::memcpy(to.data(), from.data(), size_t(std::min<int64_t>(left, int64_t(frameBytes))));
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
    best = std::min(best, CpuSeconds() - start);
  }
  return best;
}

void RunEffect(benchmark::State& state, int32_t effect, int32_t w, int32_t h, int32_t steps) {
  const raster::Bitmap oldFrame = Picture(w, h, 0), newFrame = Picture(w, h, 0xA5A5A5);
  raster::Bitmap target = oldFrame;
  ByteCounter counter;
  transitions::Canvas canvas(target, &counter);
  base::RandomGenerator random;
  RectRecorder pattern;
  canvas.SetObserver(&pattern);
  RunToEnd(canvas, newFrame, effect, steps, random);  // warm-up
  canvas.SetObserver(&counter);

  counter.Bytes = 0;
  const int64_t allocationsBefore = AllocationCount();
  const double start = CpuSeconds();
  for (auto _ : state) {
    RunToEnd(canvas, newFrame, effect, steps, random);
  }
  const double seconds = CpuSeconds() - start;
  const auto runs = double(state.iterations());
  const auto bytesPerRun = int64_t(double(counter.Bytes) / runs);
  const double memcpy = MemcpySeconds(bytesPerRun, oldFrame.StrideBytes() * size_t(h));
  state.counters["written_MB"] = double(bytesPerRun) / 1e6;
  state.counters["memcpy_ms"] = memcpy * 1e3;
  state.counters["ratio"] = memcpy > 0 ? (seconds / runs) / memcpy : 0;
  state.counters["allocs"] = double(AllocationCount() - allocationsBefore) / runs;
  raster::Bitmap replayTarget = oldFrame;
  state.counters["pattern_ratio"] =
      memcpy > 0 ? PatternSeconds(pattern.Rects, newFrame, replayTarget) / memcpy : 0;
  state.SetBytesProcessed(counter.Bytes);
}

int RegisterAll() {
  struct Size {
    int32_t W, H, Steps;
  } const sizes[] = {{1920, 1080, 480}, {119, 95, 32}};
  for (const Size& s : sizes) {
    for (int32_t effect = 0; effect <= transitions::kLastEffect; ++effect) {
      std::string name(transitions::EffectName(effect));
      if (name.empty()) name = effect == 0 ? "Plain Copy" : "Unnamed";
      std::replace(name.begin(), name.end(), ' ', '_');
      char label[160];
      std::snprintf(label, sizeof label, "Effect%03d_%s/%dx%d/steps%d", effect, name.c_str(),
                    s.W, s.H, s.Steps);
      benchmark::RegisterBenchmark(label, RunEffect, effect, s.W, s.H, s.Steps)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}

const int kRegistered = RegisterAll();

}  // namespace

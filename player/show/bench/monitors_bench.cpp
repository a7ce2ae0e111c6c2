// The CPU time of transition steps when every monitor shows the show: one transition per
// monitor, begun in turn as the picture schedule offsets the monitors' changes (the default
// picture time, 10 s, at 60 Hz: monitor k begins k/m of 600 refreshes after the primary), each
// stepped once per refresh in monitor order as the host's loop steps them, with the show's step
// count for the monitor's width at the default effect speed. A transition that ends draws its
// whole frame in that refresh. Counters, over the refreshes in which any monitor steps:
//   refresh_ms      the mean CPU time of such a refresh (every monitor's step in it)
//   p99_ms, max_ms  its 99th percentile and maximum; a step is on time while this stays below
//                   the refresh interval (16.7 ms at 60 Hz)
//   overlap         the share of them in which two or more monitors step
//
//   build/native/bin/monitors_bench --benchmark_filter='Blinds|Ellipse_From_Up'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "player/show/frames.h"
#include "player/show/picture_schedule.h"
#include "transitions/bench/bench_frames.h"
#include "transitions/canvas.h"
#include "transitions/effect_names.h"
#include "transitions/transition.h"

namespace {

using transitions::bench::CpuSeconds;
using transitions::bench::Picture;

constexpr int32_t kRefreshesPerPicture = 600;  // 10 s at 60 Hz
constexpr int32_t kDefaultEffectSpeed = 5;

struct MonitorRun {
  MonitorRun(int32_t w, int32_t h, uint32_t salt)
      : surface(Picture(w, h, salt)), next(Picture(w, h, ~salt)), canvas(surface) {}

  raster::Bitmap surface;
  raster::Bitmap next;
  transitions::Canvas canvas;
  base::RandomGenerator random;
  std::optional<transitions::Transition> transition;
  bool done = false;
};

struct Layout {
  const char* Name;
  int32_t Monitors, W, H;
};

// CPU seconds of each refresh in which a monitor stepped, over one run of `effect` on every
// monitor of the layout.
std::vector<double> RefreshTimes(const Layout& layout, int32_t effect, int32_t& overlapping) {
  std::vector<MonitorRun> monitors;
  monitors.reserve(size_t(layout.Monitors));
  for (int32_t k = 0; k < layout.Monitors; ++k) monitors.emplace_back(layout.W, layout.H, uint32_t(k + 1) * 0x10101u);
  const int32_t steps = show::StepsFor(layout.W, kDefaultEffectSpeed);
  std::vector<double> times;
  overlapping = 0;
  for (int32_t refresh = 0;; ++refresh) {
    int32_t stepping = 0, running = 0;
    const double start = CpuSeconds();
    for (int32_t k = 0; k < layout.Monitors; ++k) {
      MonitorRun& m = monitors[size_t(k)];
      if (m.done) continue;
      ++running;
      if (refresh < show::ChangeOffset(k, layout.Monitors, kRefreshesPerPicture)) continue;
      if (!m.transition) {
        m.random.Seed = 4242;
        m.transition.emplace(m.canvas, m.next, effect, steps, m.random);
      }
      ++stepping;
      if (!m.transition->Step()) {
        m.transition->Finish();
        m.done = true;
      }
      benchmark::DoNotOptimize(m.canvas.TakeDirty());
    }
    if (running == 0) break;
    if (stepping == 0) continue;
    times.push_back(CpuSeconds() - start);
    if (stepping >= 2) ++overlapping;
  }
  return times;
}

void RunMonitors(benchmark::State& state, Layout layout, int32_t effect) {
  std::vector<double> all;
  int64_t overlapping = 0;
  for (auto _ : state) {
    int32_t overlap = 0;
    const std::vector<double> times = RefreshTimes(layout, effect, overlap);
    all.insert(all.end(), times.begin(), times.end());
    overlapping += overlap;
  }
  if (all.empty()) return;
  std::sort(all.begin(), all.end());
  double sum = 0;
  for (const double t : all) sum += t;
  state.counters["refresh_ms"] = sum / double(all.size()) * 1e3;
  state.counters["p99_ms"] = all[all.size() * 99 / 100] * 1e3;
  state.counters["max_ms"] = all.back() * 1e3;
  state.counters["overlap"] = double(overlapping) / double(all.size());
}

int RegisterAll() {
  const Layout layouts[] = {
      {"1x1920x1080", 1, 1920, 1080},
      {"2x1920x1080", 2, 1920, 1080},
      {"3x1920x1080", 3, 1920, 1080},
      {"2x3840x2160", 2, 3840, 2160},
  };
  for (int32_t effect = 1; effect <= transitions::kLastEffect; ++effect) {
    std::string name(transitions::EffectName(effect));
    if (name.empty()) name = "Unnamed";
    std::replace(name.begin(), name.end(), ' ', '_');
    for (const Layout& layout : layouts) {
      char label[160];
      std::snprintf(label, sizeof label, "Effect%03d_%s/%s", effect, name.c_str(), layout.Name);
      benchmark::RegisterBenchmark(label, RunMonitors, layout, effect)->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}

const int kRegistered = RegisterAll();

}  // namespace

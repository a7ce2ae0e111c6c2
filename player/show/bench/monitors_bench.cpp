// The CPU time of transition steps when every monitor shows the show: one transition per
// monitor, begun in turn as the picture schedule offsets the monitors' changes (the default
// picture time, 10 s, at 60 Hz: monitor k begins k/m of 600 refreshes after the primary), each
// stepped once per refresh in monitor order as the host's loop steps them, with the show's step
// count for the monitor's width at the default effect speed, on a SteppedTransition as the show
// holds one. A transition that ends draws its whole frame in that refresh. Counters, over the
// refreshes in which any monitor steps:
//   refresh_ms      the mean CPU time of such a refresh (every monitor's step in it)
//   p99_ms, max_ms  its 99th percentile and maximum; a step is on time while this stays below
//                   the refresh interval (16.7 ms at 60 Hz)
//   overlap         the share of them in which two or more monitors step
//
// DoorOpenFirstStep: the CPU time of Door Open's first step (it copies the old picture whole) on
// a stepped transition's first run, whose kept frame is new, on a first run whose frame was
// sized beforehand, and on later runs, which reuse it; first_step_ms (mean), p99_ms, max_ms, and
// faults (minor page faults per first step).
//
//   build/native/bin/monitors_bench --benchmark_filter='Blinds|Ellipse_From_Up|DoorOpen'
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/show/frames.h"
#include "player/show/picture_schedule.h"
#include "transitions/bench/bench_frames.h"
#include "transitions/effect_names.h"
#include "transitions/stepped_transition.h"

namespace {

using transitions::bench::CpuSeconds;
using transitions::bench::Picture;

constexpr int32_t kRefreshesPerPicture = 600;  // 10 s at 60 Hz
constexpr int32_t kDefaultEffectSpeed = 5;

struct MonitorRun {
  MonitorRun(int32_t w, int32_t h, uint32_t salt) {
    change.Shown() = Picture(w, h, salt);
    change.Incoming() = Picture(w, h, ~salt);
  }

  transitions::SteppedTransition change;
  bool begun = false;
  bool done = false;
};

struct Layout {
  const char* Name;
  int32_t Monitors, W, H;
};

// The mean of `seconds` as `meanName`, its 99th percentile and maximum, in milliseconds.
void SetTimeCounters(benchmark::State& state, const char* meanName, std::vector<double> seconds) {
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  double sum = 0;
  for (const double t : seconds) sum += t;
  state.counters[meanName] = sum / double(seconds.size()) * 1e3;
  state.counters["p99_ms"] = seconds[seconds.size() * 99 / 100] * 1e3;
  state.counters["max_ms"] = seconds.back() * 1e3;
}

// CPU seconds of each refresh in which a monitor stepped, over one run of `effect` on every
// monitor of the layout.
std::vector<double> RefreshTimes(const Layout& layout, int32_t effect, int32_t& overlapping) {
  std::vector<std::unique_ptr<MonitorRun>> monitors;
  for (int32_t k = 0; k < layout.Monitors; ++k) {
    monitors.push_back(std::make_unique<MonitorRun>(layout.W, layout.H, uint32_t(k + 1) * 0x10101u));
  }
  const int32_t steps = show::StepsFor(layout.W, kDefaultEffectSpeed);
  std::vector<double> times;
  overlapping = 0;
  for (int32_t refresh = 0;; ++refresh) {
    int32_t stepping = 0, running = 0;
    const double start = CpuSeconds();
    for (int32_t k = 0; k < layout.Monitors; ++k) {
      MonitorRun& m = *monitors[size_t(k)];
      if (m.done) continue;
      ++running;
      if (refresh < show::ChangeOffset(k, layout.Monitors, kRefreshesPerPicture)) continue;
      if (!std::exchange(m.begun, true)) {
        m.change.Random().Seed = 4242;
        m.change.Begin(effect, steps);
      }
      ++stepping;
      if (!m.change.Step()) {
        m.change.Finish();
        m.done = true;
      }
      benchmark::DoNotOptimize(m.change.ShownCanvas().TakeDirty());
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
  SetTimeCounters(state, "refresh_ms", all);
  state.counters["overlap"] = double(overlapping) / double(all.size());
}

constexpr int32_t kDoorOpen = 10;

// The thread's minor page faults so far: fresh pages the kernel maps on first touch.
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// Which run of a stepped transition a first step is timed in.
enum class DoorOpenRun {
  First,          // a fresh stepped transition: its kept frame is new
  FirstReserved,  // a fresh one whose frame was sized beforehand, as the show does at its start
  Later,          // one whose earlier run left its frame
};

// Door Open's first step at w × h in the run given.
void RunDoorOpenFirstStep(benchmark::State& state, int32_t w, int32_t h, DoorOpenRun run) {
  const raster::Bitmap oldFrame = Picture(w, h, 0x10101u), newFrame = Picture(w, h, 0xA5A5A5u);
  const int32_t steps = show::StepsFor(w, kDefaultEffectSpeed);
  auto kept = std::make_unique<transitions::SteppedTransition>();
  const auto begin = [&] {
    if (run != DoorOpenRun::Later) kept = std::make_unique<transitions::SteppedTransition>();
    kept->Shown() = oldFrame;
    kept->Incoming() = newFrame;
    if (run == DoorOpenRun::FirstReserved) kept->ReserveOldPictureCopy();
    kept->Begin(kDoorOpen, steps);
  };
  if (run == DoorOpenRun::Later) {
    begin();  // a run before: its first step leaves the kept frame
    kept->Step();
    kept->Finish();
  }
  std::vector<double> times;
  long faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    begin();
    state.ResumeTiming();
    const long faultsBefore = MinorFaults();
    const double start = CpuSeconds();
    kept->Step();
    times.push_back(CpuSeconds() - start);
    faults += MinorFaults() - faultsBefore;
    state.PauseTiming();
    kept->Finish();
    state.ResumeTiming();
  }
  SetTimeCounters(state, "first_step_ms", times);
  state.counters["faults"] = double(faults) / double(state.iterations());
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
  const std::pair<DoorOpenRun, const char*> runs[] = {
      {DoorOpenRun::First, "first_run"}, {DoorOpenRun::FirstReserved, "first_run_reserved"}, {DoorOpenRun::Later, "later_runs"}};
  for (const Layout& size : {layouts[0], layouts[3]}) {
    for (const auto& [run, runName] : runs) {
      char label[80];
      std::snprintf(label, sizeof label, "DoorOpenFirstStep/%dx%d/%s", size.W, size.H, runName);
      benchmark::RegisterBenchmark(label, RunDoorOpenFirstStep, size.W, size.H, run)->Unit(benchmark::kMillisecond);
    }
  }
  return 0;
}

const int kRegistered = RegisterAll();

}  // namespace

#pragma once
// Paces the steps of a full-screen transition to the display's refresh.
//
// The host steps a transition, waits here, and presents. Drawing a step takes far less than
// one refresh period on today's machines, so without pacing most steps are overwritten before
// the display ever shows them and a transition flashes past. RefreshPacing makes that wait last
// until one refresh period after the previous step was let through: every step reaches the
// screen and a transition of n steps lasts about n refresh periods. The periods follow one
// schedule, so time spent presenting or oversleeping does not add up over a run. A step that
// took longer than a period is not held back, so a slow machine runs as before.
#include <cstdint>
#include <optional>

namespace transitions {

// The host's clock and display. Ticks are the units of a monotonic counter (the performance
// counter on Windows).
class RefreshClock {
 public:
  virtual ~RefreshClock() = default;
  virtual int64_t Now() = 0;
  virtual int64_t TicksPerSecond() = 0;
  // Returns no earlier than `tick`, while letting other threads run.
  virtual void SleepUntil(int64_t tick) = 0;
  // Blocks until the desktop compositor's next frame and returns true; false, at once, when
  // no compositor runs (the pacing then counts refresh periods itself).
  virtual bool WaitForCompositor() = 0;
  // The display's refresh rate in hertz; 0 or 1 when the system does not know it.
  virtual int32_t RefreshRate() = 0;
};

// Ticks of one refresh period at `hertz` (0 or 1: the display does not know its rate, which
// counts as RefreshPacing::kDefaultRefreshRate) on a clock of `ticksPerSecond`; at least 1.
int64_t RefreshPeriodTicks(int32_t hertz, int64_t ticksPerSecond);

class RefreshPacing {
 public:
  explicit RefreshPacing(RefreshClock& clock) : clock_(clock) {}

  // Where the host waits after a step: returns once the step may be presented.
  void AwaitRefresh();
  // The whole wait after a step: the refresh, then the further pause the step asked for (a
  // second refresh for 0, else that many milliseconds).
  void AwaitStepEnd(std::optional<int32_t> extraPause);

  // The refresh rate used when the display reports none.
  static constexpr int32_t kDefaultRefreshRate = 60;

 private:
  int64_t Period();

  RefreshClock& clock_;
  int64_t lastRelease_ = 0;  // when the previous step was let through (on schedule)
  int64_t period_ = 0;  // ticks; read from the clock on first use
};

}  // namespace transitions

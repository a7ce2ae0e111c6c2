/*
 * Converts the display's refresh rate to a period in clock ticks, computed once and cached, and
 * holds each step until one period after the previous release, unless a compositor frame wait is
 * available, which then does the pacing alone.
 */
#include "transitions/refresh_pacing.h"

namespace transitions {

int64_t RefreshPeriodTicks(int32_t hertz, int64_t ticksPerSecond) {
  const int64_t rate = hertz > 1 ? hertz : RefreshPacing::kDefaultRefreshRate;
  // Rounds to the nearest tick: at 10,000,000 ticks per second and 60 Hz, (10,000,000 + 30) / 60
  // gives 166,667.
  const int64_t period = ticksPerSecond > 0 ? (ticksPerSecond + rate / 2) / rate : 1;
  return period < 1 ? 1 : period;
}

int64_t RefreshPacing::Period() {
  if (period_ == 0) period_ = RefreshPeriodTicks(clock_.RefreshRate(), clock_.TicksPerSecond());
  return period_;
}

void RefreshPacing::AwaitRefresh() {
  if (clock_.WaitForCompositor()) return;
  const int64_t due = lastRelease_ + Period();
  const int64_t now = clock_.Now();
  if (now < due) {
    clock_.SleepUntil(due);
    lastRelease_ = due;
  } else {
    lastRelease_ = now;  // late, or the first step of a run: the schedule starts again here
  }
}

void RefreshPacing::AwaitStepEnd(std::optional<int32_t> extraPause) {
  AwaitRefresh();
  if (!extraPause) return;
  if (*extraPause <= 0) {
    AwaitRefresh();
    return;
  }
  // Milliseconds become ticks by multiplying before dividing: 7 ms at 10,000,000 ticks per second
  // gives 70,000.
  clock_.SleepUntil(clock_.Now() + int64_t(*extraPause) * clock_.TicksPerSecond() / 1000);
}

}  // namespace transitions

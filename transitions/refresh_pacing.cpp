#include "transitions/refresh_pacing.h"

namespace transitions {

int64_t RefreshPacing::Period() {
  if (period_ == 0) {
    const int32_t reported = clock_.RefreshRate();
    const int64_t rate = reported > 1 ? reported : kDefaultRefreshRate;
    const int64_t ticks = clock_.TicksPerSecond();
    period_ = ticks > 0 ? (ticks + rate / 2) / rate : 1;
    if (period_ < 1) period_ = 1;
  }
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
  clock_.SleepUntil(clock_.Now() + int64_t(*extraPause) * clock_.TicksPerSecond() / 1000);
}

}  // namespace transitions

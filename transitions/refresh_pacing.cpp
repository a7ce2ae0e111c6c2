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
  if (!presented_) return;  // the first step of a run has nothing on screen to wait behind
  const int64_t due = lastPresent_ + Period();
  if (clock_.Now() < due) clock_.SleepUntil(due);
}

}  // namespace transitions

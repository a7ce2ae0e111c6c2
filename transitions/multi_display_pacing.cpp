/*
 * Per-display step scheduling on a shared clock: Drawn schedules a step's release, AwaitDue sleeps
 * to the earliest release and hands back the displays it frees.
 */
#include "transitions/multi_display_pacing.h"

#include <algorithm>

namespace transitions {

MultiDisplayPacing::MultiDisplayPacing(RefreshClock& clock, const std::vector<int32_t>& refreshRates,
                                       int32_t fallbackRate)
    : clock_(clock) {
  const int64_t ticksPerSecond = clock.TicksPerSecond();
  for (const int32_t rate : refreshRates) {
    Display display;
    // A rate of 0 or 1 means unknown, so the fallback rate's period is used instead.
    display.Period = RefreshPeriodTicks(rate > 1 ? rate : fallbackRate, ticksPerSecond);
    displays_.push_back(display);
  }
}

void MultiDisplayPacing::Drawn(size_t display, std::optional<int32_t> extraPause) {
  Display& d = displays_.at(display);
  const int64_t now = clock_.Now();
  // Late, or the first step of a run: the display's schedule starts again now.
  const int64_t refresh = std::max(now, d.LastRelease + d.Period);
  d.LastRelease = refresh;
  d.Due = refresh;
  if (!extraPause) return;
  // A zero extra pause holds the step a second refresh; LastRelease moves too, so the next period
  // counts from there.
  if (*extraPause <= 0) {
    d.LastRelease = *d.Due = refresh + d.Period;
    return;
  }
  // Milliseconds to ticks: 20 ms at 10,000,000 ticks per second is 200,000 ticks after the
  // refresh.
  d.Due = refresh + int64_t(*extraPause) * clock_.TicksPerSecond() / 1000;
}

std::vector<size_t> MultiDisplayPacing::AwaitDue() {
  std::optional<int64_t> earliest;
  for (const Display& d : displays_) {
    if (d.Due && (!earliest || *d.Due < *earliest)) earliest = d.Due;
  }
  if (!earliest) return {};
  if (clock_.Now() < *earliest) clock_.SleepUntil(*earliest);
  const int64_t now = clock_.Now();
  std::vector<size_t> due;
  // Every display due by now is released together, not only the earliest one.
  for (size_t k = 0; k < displays_.size(); ++k) {
    if (displays_[k].Due && *displays_[k].Due <= now) {
      displays_[k].Due.reset();
      due.push_back(k);
    }
  }
  return due;
}

}  // namespace transitions

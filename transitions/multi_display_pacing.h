#pragma once
// Paces the steps of transitions running on several displays at once, each display at its own
// refresh, on one clock.
//
// Each display keeps a schedule of its own, as RefreshPacing keeps one: a step drawn is let
// through one refresh period of its display after that display's previous step (at once when
// drawing took longer, or for the first step of a run), then waits out the further pause it asked
// for. The host draws the next step of every display that has none waiting (Drawn), waits for
// the earliest step due (AwaitDue), presents the displays it names and handles its messages, so a
// display at 75 Hz steps every 13.3 ms beside one at 60 Hz stepping every 16.7 ms. The
// compositor is not waited for: its one frame cannot pace displays of different rates.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "transitions/refresh_pacing.h"

namespace transitions {

class MultiDisplayPacing {
 public:
  // One display per rate, in hertz; a display reporting 0 or 1 (its rate unknown) is paced at
  // `fallbackRate` (0 or 1: the default rate).
  MultiDisplayPacing(RefreshClock& clock, const std::vector<int32_t>& refreshRates, int32_t fallbackRate);

  size_t DisplayCount() const { return displays_.size(); }
  // The display's refresh period in the clock's ticks.
  int64_t Period(size_t display) const { return displays_.at(display).Period; }
  // A step of the display is drawn and waits to be let through.
  bool Waiting(size_t display) const { return displays_.at(display).Due.has_value(); }

  // A step of the display has been drawn, asking for `extraPause` after its refresh (a second
  // refresh for 0, else that many milliseconds): schedules when it is let through.
  void Drawn(size_t display, std::optional<int32_t> extraPause);
  // The display's run has ended or stopped: a step of it that waited no longer does.
  void Drop(size_t display) { displays_.at(display).Due.reset(); }
  // Waits until the earliest waiting step is due; returns the displays whose steps are due by
  // then, which no longer wait. Empty, without waiting, when no step waits.
  std::vector<size_t> AwaitDue();

 private:
  struct Display {
    int64_t Period = 1;
    int64_t LastRelease = 0;     // the refresh the previous step was let through at
    std::optional<int64_t> Due;  // when the step drawn is let through
  };

  RefreshClock& clock_;
  std::vector<Display> displays_;
};

}  // namespace transitions

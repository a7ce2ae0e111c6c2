#include "transitions/refresh_pacing.h"

#include "transitions/multi_display_pacing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace transitions {
namespace {

// Microsecond ticks; sleeping and the compositor's wait move the clock.
class FakeClock : public RefreshClock {
 public:
  int64_t Time = 1'000'000;
  int32_t Hertz = 60;
  bool Compositor = false;
  int32_t Sleeps = 0;

  int64_t Now() override { return Time; }
  int64_t TicksPerSecond() override { return 1'000'000; }
  void SleepUntil(int64_t tick) override {
    ++Sleeps;
    if (Time < tick) Time = tick;
  }
  bool WaitForCompositor() override {
    if (!Compositor) return false;
    const int64_t period = 1'000'000 / Hertz;
    Time = (Time / period + 1) * period;
    return true;
  }
  int32_t RefreshRate() override { return Hertz; }
};

// Draws `steps` steps of `drawMicros` each, yielding and presenting after each as a family does;
// returns the clock at each present.
std::vector<int64_t> RunSteps(FakeClock& clock, int32_t steps, int64_t drawMicros) {
  RefreshPacing pacing(clock);
  std::vector<int64_t> presents;
  for (int32_t step = 0; step < steps; ++step) {
    clock.Time += drawMicros;
    pacing.AwaitRefresh();
    presents.push_back(clock.Time);
  }
  return presents;
}

struct PacingCase {
  const char* name;
  int32_t reportedHertz;
  int64_t drawMicros;
  int64_t spacing;  // between two presents
  bool sleeps;
};

TEST(RefreshPacingTest, StepsComeOneRefreshApartUnlessDrawingIsSlower) {
  const PacingCase cases[] = {
      {"60 Hz, fast drawing", 60, 300, 16667, true},
      {"an unknown rate counts as 60 Hz", 0, 300, 16667, true},
      {"a rate of 1 means the default, 60 Hz", 1, 300, 16667, true},
      {"144 Hz", 144, 300, 6944, true},
      {"drawing slower than a refresh is never held back", 60, 30'000, 30'000, false},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock;
    clock.Hertz = c.reportedHertz;
    const std::vector<int64_t> presents = RunSteps(clock, 96, c.drawMicros);
    for (size_t i = 1; i < presents.size(); ++i) {
      ASSERT_EQ(presents[i] - presents[i - 1], c.spacing) << "step " << i;
    }
    EXPECT_EQ(clock.Sleeps > 0, c.sleeps);
  }
}

TEST(RefreshPacingTest, AStepsFurtherPauseFollowsItsRefresh) {
  struct Case {
    std::optional<int32_t> Extra;
    int64_t Micros;  // from one step's end to the next's, at 60 Hz with instant drawing
  };
  // A pause longer than a period leaves the next refresh late: it is let through at once.
  for (const Case& c : {Case{std::nullopt, 16'667}, Case{0, 2 * 16'667}, Case{25, 25'000}}) {
    FakeClock clock;
    RefreshPacing pacing(clock);
    pacing.AwaitStepEnd(c.Extra);  // the first step of a run starts the schedule
    const int64_t start = clock.Time;
    pacing.AwaitStepEnd(c.Extra);
    EXPECT_EQ(clock.Time - start, c.Micros) << "extra " << c.Extra.value_or(-1);
  }
}

TEST(RefreshPacingTest, NinetySixStepsAtSixtyHertzTakeAboutOnePointSixSeconds) {
  FakeClock clock;
  const int64_t start = clock.Time;
  const std::vector<int64_t> presents = RunSteps(clock, 96, 200);
  EXPECT_NEAR(double(presents.back() - start) / 1e6, 96.0 / 60.0, 0.02);
}

TEST(RefreshPacingTest, WithACompositorEachStepWaitsForItsNextFrameAndNeverSleeps) {
  FakeClock clock;
  clock.Compositor = true;
  const std::vector<int64_t> presents = RunSteps(clock, 10, 300);
  for (size_t i = 1; i < presents.size(); ++i) EXPECT_EQ(presents[i] - presents[i - 1], 16666);
  EXPECT_EQ(clock.Sleeps, 0);
}

TEST(RefreshPacingTest, PresentingAndOversleepingDoNotAddUp) {
  // Each present takes 2 ms after the yield, and each sleep ends 1 ms late.
  class LateClock : public FakeClock {
    void SleepUntil(int64_t tick) override { FakeClock::SleepUntil(tick + 1000); }
  } clock;
  RefreshPacing pacing(clock);
  pacing.AwaitRefresh();
  const int64_t start = clock.Time;
  for (int step = 1; step <= 60; ++step) {
    clock.Time += 300 + 2000;
    pacing.AwaitRefresh();
  }
  EXPECT_NEAR(double(clock.Time - start) / 1e6, 1.0, 0.002) << "60 steps at 60 Hz";
}

TEST(RefreshPacingTest, TheFirstStepOfARunDoesNotWait) {
  FakeClock clock;
  const int64_t start = clock.Time;
  RefreshPacing pacing(clock);
  pacing.AwaitRefresh();
  EXPECT_EQ(clock.Time, start);
  EXPECT_EQ(clock.Sleeps, 0);
}

// Steps on several displays as a host's loop draws them: the next step of every display without
// one waiting, `drawMicros` each, then the wait for the earliest due; the clock at each present,
// by display, until every display has presented `steps` steps.
std::map<size_t, std::vector<int64_t>> RunDisplays(FakeClock& clock, MultiDisplayPacing& pacing, size_t steps,
                                                   int64_t drawMicros = 300,
                                                   std::optional<int32_t> extraPause = std::nullopt) {
  std::map<size_t, std::vector<int64_t>> presents;
  const auto done = [&] {
    for (size_t k = 0; k < pacing.DisplayCount(); ++k) {
      if (presents[k].size() < steps) return false;
    }
    return true;
  };
  while (!done()) {
    for (size_t k = 0; k < pacing.DisplayCount(); ++k) {
      if (pacing.Waiting(k) || presents[k].size() >= steps) continue;
      clock.Time += drawMicros;
      pacing.Drawn(k, extraPause);
    }
    for (const size_t k : pacing.AwaitDue()) presents[k].push_back(clock.Time);
  }
  return presents;
}

TEST(MultiDisplayPacingTest, EachDisplayStepsAtItsOwnRefresh) {
  const int64_t periods[] = {16667, 13333, 6944};
  // Drawn instantly, every step comes exactly a period of its display after the one before.
  // Drawn in 300 us each, a display's step may wait while the others are drawn, but it stays on
  // its display's schedule: the delays never add up.
  for (const int64_t draw : {0, 300}) {
    SCOPED_TRACE("drawing " + std::to_string(draw) + " us");
    FakeClock clock;
    MultiDisplayPacing pacing(clock, {60, 75, 144}, 60);
    const std::map<size_t, std::vector<int64_t>> presents = RunDisplays(clock, pacing, 48, draw);
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(pacing.Period(k), periods[k]);
      const std::vector<int64_t>& at = presents.at(k);
      for (size_t i = 1; i < at.size(); ++i) {
        ASSERT_LE(std::llabs(at[i] - at[0] - int64_t(i) * periods[k]), 3 * draw) << "step " << i;
      }
    }
  }
}

TEST(MultiDisplayPacingTest, ADisplayThatKnowsNoRateIsPacedAtTheFallback) {
  struct Case {
    int32_t Reported, Fallback;
    int64_t Period;
  } const cases[] = {{0, 75, 13333}, {1, 75, 13333}, {0, 0, 16667}, {1, 1, 16667}, {144, 75, 6944}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Reported) + " Hz, fallback " + std::to_string(c.Fallback));
    FakeClock clock;
    MultiDisplayPacing pacing(clock, {c.Reported}, c.Fallback);
    EXPECT_EQ(pacing.Period(0), c.Period);
    const std::vector<int64_t> at = RunDisplays(clock, pacing, 4).at(0);
    EXPECT_EQ(at[3] - at[2], c.Period);
  }
}

TEST(MultiDisplayPacingTest, OneDisplayIsPacedAsRefreshPacingPacesIt) {
  // Fast and slow drawing, and each kind of further pause: the same presents, step for step.
  for (const int64_t draw : {300, 30'000}) {
    for (const std::optional<int32_t> extra : {std::optional<int32_t>{}, std::optional<int32_t>{0},
                                               std::optional<int32_t>{5}, std::optional<int32_t>{25}}) {
      SCOPED_TRACE("drawing " + std::to_string(draw) + " us, extra " + std::to_string(extra.value_or(-1)));
      FakeClock single;
      RefreshPacing one(single);
      std::vector<int64_t> expected;
      for (int step = 0; step < 12; ++step) {
        single.Time += draw;
        one.AwaitStepEnd(extra);
        expected.push_back(single.Time);
      }
      FakeClock clock;
      MultiDisplayPacing pacing(clock, {60}, 60);
      EXPECT_EQ(RunDisplays(clock, pacing, 12, draw, extra).at(0), expected);
    }
  }
}

TEST(MultiDisplayPacingTest, ADroppedDisplayWaitsNoLongerAndNothingWaitingReturnsAtOnce) {
  FakeClock clock;
  MultiDisplayPacing pacing(clock, {60, 60}, 60);
  const int64_t start = clock.Time;
  EXPECT_TRUE(pacing.AwaitDue().empty());
  pacing.Drawn(0, std::nullopt);
  EXPECT_EQ(pacing.AwaitDue(), std::vector<size_t>{0});
  pacing.Drawn(0, std::nullopt);
  pacing.Drop(0);
  EXPECT_FALSE(pacing.Waiting(0));
  EXPECT_TRUE(pacing.AwaitDue().empty());
  EXPECT_EQ(clock.Time, start);
  EXPECT_EQ(clock.Sleeps, 0);
}

}  // namespace
}  // namespace transitions

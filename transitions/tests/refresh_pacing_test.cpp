#include "transitions/refresh_pacing.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace transitions

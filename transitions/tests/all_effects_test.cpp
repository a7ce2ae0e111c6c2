// Every effect number, run through the dispatcher at the preview's size and at a screen size:
// the run ends with the new frame, pauses after every step, and a host that stops stepping after
// the k-th pause and finishes gets the steps drawn so far, then the whole new frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transitions/transition.h"
#include "transitions/tests/recorder.h"

namespace transitions::testing {
namespace {

struct Case {
  int32_t Effect;
  int32_t Width;
  int32_t Height;
  int32_t Steps;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << "effect " << c.Effect << " at " << c.Width << "x" << c.Height << ", steps " << c.Steps;
}

constexpr int32_t kFrameDelay = 7;
constexpr int32_t kAbortAt = 3;
constexpr uint32_t kSeed = 2024;

std::vector<Case> AllCases(int32_t width, int32_t height, int32_t steps) {
  std::vector<Case> cases;
  for (int32_t effect = 0; effect <= kLastEffect; ++effect) {
    cases.push_back({effect, width, height, steps});
  }
  for (int32_t effect : {-1, 109, 1000}) cases.push_back({effect, width, height, steps});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const int32_t e = info.param.Effect;
  return (e < 0 ? "EffectMinus" + std::to_string(-e) : "Effect" + std::to_string(e));
}

// The effect the dispatcher runs for a number, with the recorder's fixed seed.
int32_t EffectRun(int32_t effect) {
  base::RandomGenerator random;
  random.Seed = kSeed;
  return ResolveEffect(effect, random);
}

class AllEffectsTest : public ::testing::TestWithParam<Case> {
 protected:
  std::unique_ptr<RecordedRun> Run(int32_t abortAt) const {
    RunOptions options;
    options.Effect = GetParam().Effect;
    options.Width = GetParam().Width;
    options.Height = GetParam().Height;
    options.Steps = GetParam().Steps;
    options.FrameDelay = kFrameDelay;
    options.AbortAt = abortAt;
    options.Seed = kSeed;
    return Record(options);
  }
};

TEST_P(AllEffectsTest, EndsWithTheNewFrameAndIdle) {
  auto run = Run(0);
  EXPECT_TRUE(run->Target == run->NewFrame);
  EXPECT_FALSE(run->Record.Stopped);
  ASSERT_FALSE(run->Record.Events.empty());
  const Event& last = run->Record.Events.back();
  EXPECT_EQ(last.Kind, EventKind::Draw);
  EXPECT_EQ(last.Dst, (raster::Rect{0, 0, GetParam().Width, GetParam().Height}));
}

TEST_P(AllEffectsTest, SleepsBeforeProcessingMessagesAfterEachStep) {
  auto run = Run(0);
  const auto& events = run->Record.Events;
  if (EffectRun(GetParam().Effect) == 0) {
    EXPECT_EQ(run->Record.Count(EventKind::Sleep), 0);
    EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 0);
    return;
  }
  EXPECT_GT(run->Record.ProcessCount, kAbortAt) << "too few steps to test the abort";
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].Kind != EventKind::ProcessMessages) continue;
    ASSERT_GT(i, 0u);
    EXPECT_EQ(events[i - 1].Kind, EventKind::Sleep) << "event " << i;
  }
  for (const Event& e : events) {
    if (e.Kind == EventKind::Sleep && e.Milliseconds != kFrameDelay) {
      // Only "Random Large Ellipses" adds a pause of its own, right after the frame delay.
      EXPECT_EQ(EffectRun(GetParam().Effect), 100);
    }
  }
}

TEST_P(AllEffectsTest, StoppedAfterAStepThenFinishedGivesTheWholeNewFrame) {
  const int32_t effect = EffectRun(GetParam().Effect);
  if (effect == 0) return;  // the plain copy has a single step
  auto full = Run(0);
  auto stopped = Run(kAbortAt);
  EXPECT_TRUE(stopped->Target == stopped->NewFrame);
  EXPECT_TRUE(stopped->Record.Stopped);

  // Expected: the full run up to the k-th message processing, then the final draw.
  const auto& events = full->Record.Events;
  std::vector<Event> expected;
  for (size_t i = 0, seen = 0; i < events.size() && seen < size_t(kAbortAt); ++i) {
    expected.push_back(events[i]);
    if (events[i].Kind == EventKind::ProcessMessages) ++seen;
  }
  ASSERT_GT(full->Record.ProcessCount, kAbortAt);
  expected.push_back(events.back());
  EXPECT_EQ(stopped->Record.Events, expected);
}

INSTANTIATE_TEST_SUITE_P(Preview, AllEffectsTest, ::testing::ValuesIn(AllCases(119, 95, 32)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Screen, AllEffectsTest, ::testing::ValuesIn(AllCases(800, 600, 64)),
                         CaseName);

}  // namespace
}  // namespace transitions::testing

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "transitions/engine.h"
#include "transitions/tests/recorder.h"

namespace transitions::testing {
namespace {

using raster::Rect;

TEST(DispatcherTest, PlainCopyDrawsAtOnceWithoutPausing) {
  RunOptions options;
  options.Effect = 0;
  options.FrameDelay = 500;
  options.Steps = 0;
  auto run = Record(options);
  const Rect all{0, 0, 119, 95};
  Event copy;
  copy.Kind = EventKind::Copy;
  copy.Dst = all;
  copy.Src = all;
  copy.Source = From::NewFrame;
  Event draw = copy;
  draw.Kind = EventKind::Draw;
  EXPECT_EQ(run->Record.Events, (std::vector<Event>{copy, draw}));
  EXPECT_TRUE(run->Target == run->NewFrame);
  EXPECT_EQ(run->State.StepCount, 0);
}

TEST(DispatcherTest, ZeroFrameDelayStillProcessesMessagesAfterEveryStep) {
  RunOptions options;
  options.Effect = 5;  // "Slide From Left": 32 passes, a pause after all but the last
  options.FrameDelay = 0;
  auto run = Record(options);
  EXPECT_EQ(run->Record.Count(EventKind::ProcessMessages), 31);
  EXPECT_EQ(run->Record.Count(EventKind::Sleep), 31);
  for (const Event& e : run->Record.Events) {
    if (e.Kind == EventKind::Sleep) {
      EXPECT_EQ(e.Milliseconds, 0);
    }
  }
}

TEST(DispatcherTest, NumbersOutsideTheRangeBecomeARandomEffectNeverZero) {
  for (int32_t effect : {-1, 109, 1000, INT_MIN, INT_MAX}) {
    for (uint32_t seed = 0; seed < 2000; ++seed) {
      base::RandomGenerator random, reference;
      random.Seed = reference.Seed = seed * 2654435761u;
      const int32_t chosen = ResolveEffect(effect, random);
      EXPECT_EQ(chosen, reference.Random(108) + 1);
      ASSERT_GE(chosen, 1);
      ASSERT_LE(chosen, 108);
    }
  }
}

TEST(DispatcherTest, NumbersInTheRangeAreKeptWithoutDrawing) {
  for (int32_t effect : {0, 1, 54, 108}) {
    base::RandomGenerator random;
    random.Seed = 77;
    EXPECT_EQ(ResolveEffect(effect, random), effect);
    EXPECT_EQ(random.Seed, 77u);
  }
}

TEST(DispatcherTest, RandomChoiceIsDrawnAfterReseeding) {
  // The run of effect -1 with a fixed seed is the run of the effect that seed chooses.
  for (uint32_t seed : {1u, 99u, 123456u}) {
    base::RandomGenerator random;
    random.Seed = seed;
    const int32_t chosen = ResolveEffect(-1, random);
    if (chosen >= 96 && chosen <= 100) continue;  // these draw from the generator themselves
    RunOptions options;
    options.Seed = seed;
    options.Effect = -1;
    auto viaRandom = Record(options);
    options.Effect = chosen;
    auto direct = Record(options);
    EXPECT_EQ(viaRandom->Record.Events, direct->Record.Events) << "effect " << chosen;
  }
}

// A pacer that checks the engine's flags while a step's messages are processed.
class FlagWatcher : public Recorder {
 public:
  bool SawRunning = true;
  int32_t StepCountSeen = 0;
  void ProcessMessages() override {
    SawRunning = SawRunning && State->TransitionRunning;
    StepCountSeen = State->StepCount;
    Recorder::ProcessMessages();
  }
};

TEST(DispatcherTest, FlagsDuringAndAfterARun) {
  raster::Bitmap target = OldPicture(40, 30);
  const raster::Bitmap frame = NewPicture(40, 30);
  EngineState state;
  state.TransitionAbort = true;  // left over from an earlier run
  FlagWatcher watcher;
  watcher.State = &state;
  Canvas canvas(target, &watcher);
  base::RandomGenerator random;
  RunTransition(canvas, frame, 5, 0, 8, state, watcher, random);
  EXPECT_GT(watcher.ProcessCount, 0);  // the old abort request did not stop this run
  EXPECT_TRUE(watcher.SawRunning);
  EXPECT_EQ(watcher.StepCountSeen, 8);
  EXPECT_FALSE(state.TransitionRunning);
  EXPECT_FALSE(state.TransitionAbort);
  EXPECT_EQ(state.StepCount, 8);
  EXPECT_TRUE(target == frame);
}

TEST(DispatcherTest, FailingFamilyIsSwallowedAndSkipsTheFinalDraw) {
  // A zero step count makes the slide family divide by zero before drawing anything.
  RunOptions options;
  options.Effect = 5;
  options.Steps = 0;
  auto run = Record(options);
  EXPECT_TRUE(run->Record.Events.empty());
  EXPECT_TRUE(run->Target == run->OldFrame);
  EXPECT_FALSE(run->State.TransitionRunning);
}

// A host whose message processing fails at its second call.
class FailingHost : public Recorder {
 public:
  void ProcessMessages() override {
    Recorder::ProcessMessages();
    if (ProcessCount == 2) throw std::runtime_error("handler failed");
  }
};

TEST(DispatcherTest, FailureDuringAStepLeavesWhatWasDrawn) {
  raster::Bitmap target = OldPicture(40, 30);
  const raster::Bitmap frame = NewPicture(40, 30);
  EngineState state;
  FailingHost host;
  Canvas canvas(target, &host);
  base::RandomGenerator random;
  RunTransition(canvas, frame, 8, 0, 10, state, host, random);  // slide from up, 10 steps
  EXPECT_FALSE(state.TransitionRunning);
  EXPECT_EQ(host.Count(EventKind::Draw), 0);
  EXPECT_EQ(host.Count(EventKind::Copy), 2);
  // Two steps of 3 pixels: the new frame's bottom rows show at the top, the rest is old.
  EXPECT_EQ(target.At(0, 0), frame.At(0, 24));
  EXPECT_EQ(target.At(0, 6), raster::Bitmap(OldPicture(40, 30)).At(0, 6));
}

}  // namespace
}  // namespace transitions::testing

/*
 * Checks the transition dispatcher through the test recorder. Record(options) runs a whole
 * transition and returns its events and frames, while the direct tests wire a Canvas to a Recorder
 * that points at the target and the new frame. The cases cover the plain copy of effect 0, message
 * pumping when the frame delay is zero, how ResolveEffect maps effect numbers and how much it
 * takes from the generator, the Step/Finish lifecycle of Transition, and a family whose failure is
 * swallowed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "transitions/transition.h"
#include "transitions/tests/recorder.h"

namespace transitions::testing {
namespace {

using raster::Rect;

// Effect 0 is not stopped by a zero step count: the whole event log is one copy of the full 119 ×
// 95 frame followed by one draw of the same rectangles.
TEST(TransitionTest, PlainCopyDrawsAtOnceWithoutPausing) {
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
}

// The 31 pauses each record both a message pump and a sleep, and every sleep is 0 ms.
TEST(TransitionTest, ZeroFrameDelayStillProcessesMessagesAfterEveryStep) {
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

// The chosen effect must equal the first Random(108) + 1 from a generator with the same seed. So
// an out-of-range number costs exactly one draw and lands in 1..108.
TEST(TransitionTest, NumbersOutsideTheRangeBecomeARandomEffectNeverZero) {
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

// Numbers from 0 to 108 come back unchanged, and the unchanged seed shows that no draw was taken.
TEST(TransitionTest, NumbersInTheRangeAreKeptWithoutDrawing) {
  for (int32_t effect : {0, 1, 54, 108}) {
    base::RandomGenerator random;
    random.Seed = 77;
    EXPECT_EQ(ResolveEffect(effect, random), effect);
    EXPECT_EQ(random.Seed, 77u);
  }
}

// For the same seed, the event log of effect -1 must match the log of the effect that seed picks.
TEST(TransitionTest, RandomChoiceIsDrawnAfterReseeding) {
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

// Building a Transition draws nothing. One Step of effect 5 at 8 steps is a single copy. A second
// Finish adds no second Draw, no Step runs after Finish, and the clip is left cleared.
TEST(TransitionTest, NothingIsDrawnBeforeTheFirstStepAndFinishDrawsOnce) {
  raster::Bitmap target = OldPicture(40, 30);
  const raster::Bitmap frame = NewPicture(40, 30);
  Recorder recorder;
  recorder.NewFrame = &frame;
  recorder.Target = &target;
  Canvas canvas(target, &recorder);
  base::RandomGenerator random;
  Transition transition(canvas, frame, 5, 8, random);
  EXPECT_EQ(transition.Effect(), 5);
  EXPECT_EQ(transition.Steps(), 8);
  EXPECT_TRUE(recorder.Events.empty()) << "beginning draws nothing";
  EXPECT_TRUE(transition.Step());
  EXPECT_EQ(recorder.Count(EventKind::Copy), 1);
  transition.Finish();
  EXPECT_TRUE(transition.Finished());
  EXPECT_TRUE(target == frame);
  transition.Finish();
  EXPECT_FALSE(transition.Step()) << "a finished transition draws no more";
  EXPECT_EQ(recorder.Count(EventKind::Draw), 1);
  EXPECT_FALSE(canvas.HasClip());
}

// Finishing after 0, 1 or 5 steps must leave the whole new frame for each of the listed effects.
// With k = 0, Finish runs before any step.
TEST(TransitionTest, StopsWithTheHostWhereverThatIs) {
  // Finishing after any step gives the whole new frame, for a family of every kind.
  for (int32_t effect : {3, 40, 66, 69, 72, 80, 97, 100, 104}) {
    for (int32_t k : {0, 1, 5}) {
      raster::Bitmap target = OldPicture(64, 48);
      const raster::Bitmap frame = NewPicture(64, 48);
      Canvas canvas(target);
      base::RandomGenerator random;
      random.Seed = 9;
      Transition transition(canvas, frame, effect, 16, random);
      for (int32_t step = 0; step < k && transition.Step(); ++step) {
      }
      transition.Finish();
      EXPECT_TRUE(target == frame) << "effect " << effect << " stopped after " << k;
      EXPECT_FALSE(canvas.HasClip());
    }
  }
}

TEST(TransitionTest, FailingFamilyIsSwallowedAndSkipsTheFinalDraw) {
  // A zero step count makes the slide family divide by zero before drawing anything.
  RunOptions options;
  options.Effect = 5;
  options.Steps = 0;
  // Unlike effect 0 at zero steps, this run records no events at all, not even the final Draw, and
  // the target keeps the old frame.
  auto run = Record(options);
  EXPECT_TRUE(run->Record.Events.empty());
  EXPECT_TRUE(run->Target == run->OldFrame);
}

}  // namespace
}  // namespace transitions::testing

/*
 * Tests ConfigPreview through Start, SelectionChanged and Tick. A selection change only marks a
 * request as pending. The next tick with a valid index starts an effect that advances one step per
 * tick. When the effect ends, the surface holds the other sample and the timer interval returns to
 * kPreviewTimerInterval.
 */
#include "player/show/config_preview.h"

#include <gtest/gtest.h>

namespace show {
namespace {

struct PreviewRig {
  ConfigPreview preview;

  // Ticks until the running effect has ended; the number of ticks it took.
  int32_t TickToEnd(int32_t selectedIndex) {
    int32_t ticks = 0;
    // The 10000-tick cap ends the loop even if an effect never stops, and the test then sees that
    // count.
    while (preview.Running() && ticks < 10000) {
      preview.Tick(selectedIndex);
      ++ticks;
    }
    return ticks;
  }
};

TEST(ConfigPreviewTest, StartShowsTheSecondSampleAtOnce) {
  PreviewRig rig;
  rig.preview.Start();
  EXPECT_EQ(rig.preview.Surface(), SamplePicture2());
  EXPECT_FALSE(rig.preview.Running());
  EXPECT_EQ(rig.preview.TimerInterval(), kPreviewTimerInterval);
  EXPECT_NE(SamplePicture1(), SamplePicture2());
}

TEST(ConfigPreviewTest, SelectionsAlternateTheSamplesOneStepPerTick) {
  PreviewRig rig;
  rig.preview.Start();
  rig.preview.Tick(4);
  EXPECT_FALSE(rig.preview.Running()) << "nothing pending: the tick does nothing";

  rig.preview.SelectionChanged();
  rig.preview.Tick(4);  // "Slide From Left" at 32 steps: the first of its passes
  EXPECT_TRUE(rig.preview.Running());
  EXPECT_EQ(rig.preview.TimerInterval(), kPreviewFrameDelay);
  EXPECT_NE(rig.preview.Surface(), SamplePicture1());
  // The effect has 32 steps and the first tick drew the first, so 31 more ticks end it.
  EXPECT_EQ(rig.TickToEnd(4), 31);
  EXPECT_EQ(rig.preview.Surface(), SamplePicture1());
  EXPECT_EQ(rig.preview.TimerInterval(), kPreviewTimerInterval);

  rig.preview.SelectionChanged();
  rig.preview.Tick(68);
  rig.TickToEnd(68);
  EXPECT_EQ(rig.preview.Surface(), SamplePicture2());
}

TEST(ConfigPreviewTest, NoSelectionKeepsTheRequestPending) {
  PreviewRig rig;
  rig.preview.SelectionChanged();
  // An index of -1 means no selection, so the request stays pending and nothing starts.
  rig.preview.Tick(-1);
  EXPECT_TRUE(rig.preview.Pending());
  EXPECT_FALSE(rig.preview.Running());
}

TEST(ConfigPreviewTest, ANewSelectionCutsARunningPreviewShort) {
  PreviewRig rig;
  rig.preview.Start();
  rig.preview.SelectionChanged();
  rig.preview.Tick(0);
  rig.preview.Tick(0);
  // A change during a running effect stops it at once, with the whole frame drawn, and leaves the
  // new request for the next tick.
  rig.preview.SelectionChanged();
  EXPECT_FALSE(rig.preview.Running()) << "stopped at once";
  EXPECT_EQ(rig.preview.Surface(), SamplePicture1()) << "the whole frame is drawn when stopped";
  EXPECT_TRUE(rig.preview.Pending()) << "the new selection waits for the next tick";
  rig.preview.Tick(10);
  rig.TickToEnd(10);
  EXPECT_EQ(rig.preview.Surface(), SamplePicture2());
}

}  // namespace
}  // namespace show

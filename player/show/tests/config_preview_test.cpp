#include "player/show/config_preview.h"

#include <gtest/gtest.h>

#include <functional>

namespace show {
namespace {

class RecordingPacer : public transitions::Pacer {
 public:
  int32_t Sleeps = 0;
  int32_t LastSleep = -1;
  std::function<void()> OnProcess;
  void Sleep(int32_t ms) override {
    ++Sleeps;
    LastSleep = ms;
  }
  void ProcessMessages() override {
    if (OnProcess) OnProcess();
  }
  void ShowMessage(const std::string&, const std::string&) override {}
  void SeedRandom(base::RandomGenerator& random) override { random.Seed = 1; }
};

struct PreviewRig {
  transitions::EngineState engine;
  RecordingPacer pacer;
  base::RandomGenerator random;
  ConfigPreview preview{engine, pacer, random};
};

TEST(ConfigPreviewTest, StartShowsTheSecondSampleAtOnce) {
  PreviewRig rig;
  rig.preview.Start();
  EXPECT_EQ(rig.preview.Surface(), SamplePicture2());
  EXPECT_EQ(rig.pacer.Sleeps, 0);
  EXPECT_NE(SamplePicture1(), SamplePicture2());
}

TEST(ConfigPreviewTest, SelectionsAlternateTheSamples) {
  PreviewRig rig;
  rig.preview.Start();
  rig.preview.tmrPreviewTransTimer(4);
  EXPECT_EQ(rig.pacer.Sleeps, 0) << "nothing pending: the tick does nothing";

  rig.preview.lbEffectsClick();
  rig.preview.tmrPreviewTransTimer(4);
  EXPECT_EQ(rig.preview.Surface(), SamplePicture1());
  EXPECT_EQ(rig.engine.StepCount, 32);
  EXPECT_EQ(rig.pacer.LastSleep, 50);

  rig.preview.lbEffectsClick();
  rig.preview.tmrPreviewTransTimer(68);
  EXPECT_EQ(rig.preview.Surface(), SamplePicture2());
}

TEST(ConfigPreviewTest, NoSelectionOrRunningTransitionSkipsTheTick) {
  PreviewRig rig;
  rig.preview.lbEffectsClick();
  rig.preview.tmrPreviewTransTimer(-1);
  EXPECT_TRUE(rig.preview.PreviewPending);
  rig.engine.TransitionRunning = true;
  rig.preview.tmrPreviewTransTimer(3);
  EXPECT_TRUE(rig.preview.PreviewPending);
  EXPECT_EQ(rig.pacer.Sleeps, 0);
}

TEST(ConfigPreviewTest, ANewSelectionCutsARunningPreviewShort) {
  PreviewRig rig;
  rig.preview.Start();
  int ticksInside = 0;
  rig.pacer.OnProcess = [&] {
    // A click during the run, then a tick that must wait for the run to end.
    if (ticksInside++ == 2) {
      rig.preview.lbEffectsClick();
      rig.preview.tmrPreviewTransTimer(10);
    }
  };
  rig.preview.lbEffectsClick();
  rig.preview.tmrPreviewTransTimer(0);
  EXPECT_LT(ticksInside, 10) << "stopped early";
  EXPECT_EQ(rig.preview.Surface(), SamplePicture1()) << "the whole frame is drawn when stopped";
  EXPECT_TRUE(rig.preview.PreviewPending) << "the new selection waits for the next tick";
  rig.pacer.OnProcess = nullptr;
  rig.preview.tmrPreviewTransTimer(10);
  EXPECT_EQ(rig.preview.Surface(), SamplePicture2());
}

}  // namespace
}  // namespace show

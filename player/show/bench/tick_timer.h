#pragma once
// Times a show's picture ticks as the player runs them: from the timer tick to the first step
// of the transition it starts, which input then stops. Shared by the show's and showpack's
// benchmarks.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "player/show/show.h"
#include "player/show/tests/fake_show_host.h"

namespace show::testing {

class TickTimer {
 public:
  // Starts the full-screen show of `showFile` on a screen of width × height (the first picture
  // is shown without a transition). Throws std::runtime_error when the show does not start.
  TickTimer(const std::filesystem::path& showFile, int32_t width, int32_t height);

  // One tick: seconds until its transition's first step. Throws std::runtime_error when the
  // tick ran no step.
  double Tick();

 private:
  std::unique_ptr<FakeShowHost> host_;
  std::unique_ptr<Show> show_;
};

}  // namespace show::testing

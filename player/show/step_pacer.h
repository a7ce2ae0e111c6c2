#pragma once
// The pacer of the show's full-screen transitions: a step's yield (a pause of 0) waits for the
// display's next refresh, so that every step reaches the screen; longer pauses, message
// processing and messages go to the host as they are.
#include "player/show/show_host.h"
#include "transitions/refresh_pacing.h"

namespace show {

class StepPacer : public transitions::Pacer {
 public:
  explicit StepPacer(ShowHost& host) : host_(host), refresh_(host.DisplayClock()) {}

  void Sleep(int32_t milliseconds) override;
  void ProcessMessages() override { host_.ProcessMessages(); }
  void ShowMessage(const std::string& text, const std::string& caption) override {
    hostPacer().ShowMessage(text, caption);
  }
  void SeedRandom(base::RandomGenerator& random) override { hostPacer().SeedRandom(random); }

 private:
  transitions::Pacer& hostPacer() { return host_; }

  ShowHost& host_;
  transitions::RefreshPacing refresh_;
};

}  // namespace show

#include "player/show/bench/tick_timer.h"

#include <stdexcept>

namespace show::testing {

using Clock = std::chrono::steady_clock;

TickTimer::TickTimer(const std::filesystem::path& showFile, int32_t width, int32_t height)
    : host_(std::make_unique<FakeShowHost>(showFile)) {
  host_->Width = width;
  host_->Height = height;
  host_->PasswordAnswer = false;  // the abort below must not end the show
  window_ = std::make_unique<TSSWindow>(*host_);
  host_->Window = window_.get();
  window_->ScreenSaverMainSaverActive();
  window_->FormCreate();
  if (window_->Closed || host_->Terminated) throw std::runtime_error("the show did not start");
  host_->OnProcessMessages = [this](FakeShowHost&) {
    if (firstStep_) return;
    firstStep_ = Clock::now();
    window_->Engine.TransitionAbort = true;
  };
}

double TickTimer::Tick() {
  firstStep_.reset();
  window_->Engine.TransitionAbort = false;
  const Clock::time_point tick = Clock::now();
  window_->TimerTimer();
  if (!firstStep_ || window_->Closed) throw std::runtime_error("the tick ran no transition step");
  return std::chrono::duration<double>(*firstStep_ - tick).count();
}

}  // namespace show::testing

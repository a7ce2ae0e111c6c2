#include "player/show/bench/tick_timer.h"

#include <stdexcept>

namespace show::testing {

using Clock = std::chrono::steady_clock;

TickTimer::TickTimer(const std::filesystem::path& showFile, int32_t width, int32_t height)
    : host_(std::make_unique<FakeShowHost>(showFile)) {
  host_->Width = width;
  host_->Height = height;
  host_->PasswordAnswer = false;  // the input below must not end the show
  window_ = std::make_unique<TSSWindow>(*host_);
  host_->Window = window_.get();
  window_->ScreenSaverMainSaverActive();
  window_->FormCreate();
  if (window_->Closed || host_->Terminated) throw std::runtime_error("the show did not start");
}

double TickTimer::Tick() {
  const Clock::time_point tick = Clock::now();
  window_->TimerTimer();
  if (!window_->StepTransition()) throw std::runtime_error("the tick ran no transition step");
  const Clock::time_point firstStep = Clock::now();
  // A key stops the transition at the next step; the refused password keeps the show going.
  window_->OnQueuedMessage(QueuedMessage{msg::KeyDown, 'A', 0, {}});
  window_->StepTransition();
  if (window_->Closed || window_->TransitionInProgress()) {
    throw std::runtime_error("the transition did not stop");
  }
  return std::chrono::duration<double>(firstStep - tick).count();
}

}  // namespace show::testing

#include "player/show/bench/tick_timer.h"

#include <stdexcept>

namespace show::testing {

using Clock = std::chrono::steady_clock;

TickTimer::TickTimer(const std::filesystem::path& showFile, int32_t width, int32_t height)
    : host_(std::make_unique<FakeShowHost>(showFile)) {
  host_->Width = width;
  host_->Height = height;
  host_->PasswordAnswer = false;  // the input below must not end the show
  show_ = std::make_unique<Show>(*host_);
  host_->TheShow = show_.get();
  show_->EnterMode(Mode::FullScreen);
  show_->Start();
  if (host_->WindowClosed || host_->Terminated) throw std::runtime_error("the show did not start");
}

double TickTimer::Tick() {
  const Clock::time_point tick = Clock::now();
  show_->OnPictureTimer();
  if (!show_->StepTransition()) throw std::runtime_error("the tick ran no transition step");
  const Clock::time_point firstStep = Clock::now();
  // A key stops the transition at the next step; the refused password keeps the show going.
  show_->OnInput(KeyEvent(InputKind::KeyDown));
  show_->StepTransition();
  if (host_->WindowClosed || show_->TransitionInProgress()) {
    throw std::runtime_error("the transition did not stop");
  }
  return std::chrono::duration<double>(firstStep - tick).count();
}

}  // namespace show::testing

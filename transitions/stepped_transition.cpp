/*
 * Keeps the running transition in an optional: Begin replaces it, Step forwards to it and counts
 * each step that returns true, and Finish moves it out before passing on its notice and letting it
 * draw the rest.
 */
#include "transitions/stepped_transition.h"

#include <utility>

#include "raster/blit.h"

namespace transitions {

raster::Rect SteppedTransition::ShowIncoming() { return raster::Draw(shown_, 0, 0, incoming_); }

void SteppedTransition::Begin(int32_t effect, int32_t steps) {
  Cancel();
  effect_ = effect;
  steps_ = steps;
  stepsDone_ = 0;
  transition_.emplace(canvas_, incoming_, effect, steps, random_, &scratch_);
}

bool SteppedTransition::Step() {
  if (!transition_ || !transition_->Step()) return false;
  ++stepsDone_;
  return true;
}

std::optional<int32_t> SteppedTransition::ExtraPause() const {
  return transition_ ? transition_->ExtraPause() : std::nullopt;
}

void SteppedTransition::Finish(const NoticeHandler& showNotice) {
  if (!transition_) return;
  // Moving it into a local first leaves Running() false while the notice handler and the final
  // draw run.
  Transition ending = std::move(*transition_);
  transition_.reset();
  if (const auto& notice = ending.Notice(); notice && showNotice) showNotice(*notice);
  ending.Finish();
}

}  // namespace transitions

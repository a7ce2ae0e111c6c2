#pragma once
// libvips keeps one error buffer for the whole process: when two workers fail at the same
// moment, the text either reads can hold the other's failure too. So libvips work that may
// fail takes a shared hold of one gate, side by side with the other workers; a failure is
// repeated while holding the gate alone, with the buffer emptied first, so the reason read is
// that work's only.
#include <vips/vips8>

#include <mutex>
#include <shared_mutex>
#include <string>

#include "builder/vips_images.h"

namespace showpack {

namespace detail {

class VipsErrorGate {
 public:
  // A waiting exclusive hold passes before later shared ones, so a repeat is never starved.
  std::shared_lock<std::shared_mutex> Shared() {
    { const std::lock_guard turn(turnstile_); }
    return std::shared_lock(work_);
  }
  std::unique_lock<std::shared_mutex> Alone() {
    const std::lock_guard turn(turnstile_);
    return std::unique_lock(work_);
  }

 private:
  std::mutex turnstile_;
  std::shared_mutex work_;
};

VipsErrorGate& TheVipsErrorGate();

}  // namespace detail

// Held around a libvips call whose failure is only looked at, never reported (a look-up that
// leaves text in the buffer), so it cannot add that text to a repeat's.
inline std::shared_lock<std::shared_mutex> HoldVipsErrors() { return detail::TheVipsErrorGate().Shared(); }

// Runs `step`; when it throws vips::VError it is run once more alone, and a second failure is
// thrown as `Failure(reason)` with libvips's text of that run only. `step` must be safe to run
// twice and must not call RunWithOwnVipsReason or HoldVipsErrors itself.
template <typename Failure, typename Step>
auto RunWithOwnVipsReason(Step step) {
  detail::VipsErrorGate& gate = detail::TheVipsErrorGate();
  {
    const auto shared = gate.Shared();
    try {
      return step();
    } catch (const vips::VError&) {
    }
  }
  const auto alone = gate.Alone();
  vips_error_clear();
  try {
    return step();
  } catch (const vips::VError& e) {
    throw Failure(VipsReason(e));
  }
}

}  // namespace showpack

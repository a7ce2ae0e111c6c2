#pragma once
// A family's run as a coroutine: each resumption draws one step and suspends where the step's
// pause belongs (`co_yield StepPause{}`), so a family's loops read as plain loops while its host
// decides when, and whether, the next step comes.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace transitions {

// What a step asks of its host beyond the host's own pacing: a further pause of that many
// milliseconds (0 included: one more yield).
struct StepPause {
  std::optional<int32_t> ExtraMilliseconds;
};

class FamilySteps {
 public:
  struct promise_type {
    std::optional<int32_t> ExtraPause;
    std::exception_ptr Error;

    FamilySteps get_return_object() {
      return FamilySteps(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(StepPause pause) noexcept {
      ExtraPause = pause.ExtraMilliseconds;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { Error = std::current_exception(); }
  };

  FamilySteps() = default;
  FamilySteps(FamilySteps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  FamilySteps& operator=(FamilySteps&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  FamilySteps(const FamilySteps&) = delete;
  FamilySteps& operator=(const FamilySteps&) = delete;
  ~FamilySteps() { Release(); }

  // Draws the next step: true when it ended in a pause, false when the family has returned.
  // Rethrows what the family threw; the run has then ended.
  bool Resume() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (std::exception_ptr error = std::exchange(handle_.promise().Error, nullptr)) {
      std::rethrow_exception(error);
    }
    return !handle_.done();
  }

  // The extra pause the last step asked for.
  std::optional<int32_t> ExtraPause() const {
    return handle_ ? handle_.promise().ExtraPause : std::nullopt;
  }

 private:
  explicit FamilySteps(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  std::coroutine_handle<promise_type> handle_;
};

}  // namespace transitions

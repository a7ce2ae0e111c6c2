#pragma once
// A window's message loop in small, for the tests of the worker queues: the notify a queue
// calls from its worker, and a wait for it on the test's thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace studio::testing {

class NotifyLatch {
 public:
  std::function<void()> Notify() {
    return [this] {
      const std::lock_guard lock(mutex_);
      ++notified_;
      wake_.notify_all();
    };
  }
  // Returns once notified since the last return, or after `timeout`.
  void Wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, timeout, [&] { return notified_ > seen_; });
    seen_ = notified_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  size_t notified_ = 0;
  size_t seen_ = 0;
};

}  // namespace studio::testing

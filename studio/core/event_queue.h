#pragma once
// Results made on worker threads, waiting for the window's thread. A worker puts a result in
// and the notify callback runs on that worker (the Win32 side posts a message from it, so it
// must return at once, throw nothing and never call back into the queue's owner); the window's
// thread then takes everything waiting in one call.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace studio {

template <typename T>
class EventQueue {
 public:
  explicit EventQueue(std::function<void()> notify) : notify_(std::move(notify)) {}

  // Notifies only when the queue was empty: one message stands for everything until Take.
  void Put(T event) {
    bool wasEmpty = false;
    {
      const std::lock_guard lock(mutex_);
      wasEmpty = events_.empty();
      events_.push_back(std::move(event));
    }
    if (wasEmpty && notify_) notify_();
  }

  std::vector<T> Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

  void Clear() {
    const std::lock_guard lock(mutex_);
    events_.clear();
  }

 private:
  std::function<void()> notify_;
  std::mutex mutex_;
  std::vector<T> events_;
};

}  // namespace studio

#include <signal.h>

#include "tools/showpack/interrupt.h"

namespace showpack {

namespace {

std::atomic<bool>* g_cancelRequested = nullptr;

void RequestCancel(int signal) {
  // Only a lock-free atomic store is safe here. The default action is back for a second signal.
  g_cancelRequested->store(true);
  ::signal(signal, SIG_DFL);
}

}  // namespace

void CancelOnInterrupt(std::atomic<bool>& cancel_requested) {
  static_assert(std::atomic<bool>::is_always_lock_free);
  g_cancelRequested = &cancel_requested;
  struct sigaction action {};
  action.sa_handler = RequestCancel;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

}  // namespace showpack

#pragma once
// Ctrl-C and the like, turned into a request to cancel: the build then stops after the picture
// it is on and removes what it had written. A second request ends the process at once.
#include <atomic>

namespace showpack {

// Sets cancel_requested when the user or the system asks the process to stop (POSIX: SIGINT,
// SIGTERM; Windows: Ctrl+C, Ctrl+Break, closing the console). The flag must outlive the process.
void CancelOnInterrupt(std::atomic<bool>& cancel_requested);

}  // namespace showpack

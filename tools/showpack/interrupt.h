#pragma once
// Turns the user's interrupt (Ctrl+C; on Windows also Ctrl+Break and closing the console) into
// a request the build honours: `cancel_requested` becomes true and the program goes on, so
// it can remove what it was writing. interrupt_posix.cpp or interrupt_win32.cpp.
#include <atomic>

void CancelOnInterrupt(std::atomic<bool>& cancel_requested);

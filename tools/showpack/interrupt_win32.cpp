#include <windows.h>

#include "tools/showpack/interrupt.h"

namespace showpack {

namespace {

std::atomic<bool>* cancelRequested = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (cancelRequested == nullptr) return FALSE;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      cancelRequested->store(true);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      // Windows ends the process as soon as this handler returns (or after a few seconds):
      // waiting here lets the build clean up and exit by itself first.
      cancelRequested->store(true);
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void CancelOnInterrupt(std::atomic<bool>& cancel_requested) {
  cancelRequested = &cancel_requested;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

}  // namespace showpack

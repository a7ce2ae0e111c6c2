/*
 * Runs the thread's queue for both the outer loop and modal loops, which share two fields:
 * terminated_ stops every loop on this object, and exitCode_ carries the WM_QUIT code out to Run.
 */
#include "win32common/message_loop.h"

#include "win32common/exception_boundary.h"

namespace win32common {

// Only the first call records the code and posts WM_QUIT. A later call, or one after a WM_QUIT was
// taken, leaves both fields as they are.
void MessageLoop::Terminate(int exitCode) {
  if (!terminated_) {
    exitCode_ = exitCode;
    PostQuitMessage(exitCode);
  }
  terminated_ = true;
}

void MessageLoop::Handle(MSG& message) {
  Guarded([&] {
    if (OnMessage) OnMessage(message);
    // A hook that takes the message skips translation and dispatch, but OnMessage has already seen
    // it.
    if (PreTranslate && PreTranslate(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  });
}

bool MessageLoop::ProcessPending() {
  MSG message = {};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      exitCode_ = int(message.wParam);
      terminated_ = true;
      return false;
    }
    Handle(message);
  }
  return true;
}

bool MessageLoop::Loop(const std::function<bool()>& closed) {
  MSG message = {};
  while (!terminated_ && !(closed && closed())) {
    // A step that throws answers false, so the loop goes back to waiting in GetMessageW.
    if (StepBetweenMessages && Guarded(false, [&] { return StepBetweenMessages(); })) {
      if (!ProcessPending()) return true;
      continue;
    }
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // 0 is WM_QUIT; -1 a queue the thread cannot read, which ends the loop as well.
      if (got == 0) exitCode_ = int(message.wParam);
      terminated_ = true;
      return got == 0;
    }
    Handle(message);
  }
  return false;
}

int MessageLoop::Run() {
  Loop(nullptr);
  terminated_ = true;
  return exitCode_;
}

void MessageLoop::RunModal(const std::function<bool()>& closed) {
  // GetMessageW removed the WM_QUIT that ended the loop, so posting it again with its code lets
  // the outer loop end too.
  if (Loop(closed)) PostQuitMessage(exitCode_);
}

std::function<bool(MSG&)> DialogKeys(HWND window) {
  return [window](MSG& message) { return IsWindow(window) && IsDialogMessageW(window, &message) != FALSE; };
}

}  // namespace win32common

/*
 * Runs the program's message loop. Run blocks in GetMessageW, but while StepBetweenMessages
 * reports true it drains the queue with PeekMessageW between steps. Each message goes through
 * OnMessage, then PreTranslate, then translation and dispatch.
 */
#include "player/win32/application.h"

#include "win32common/exception_boundary.h"

namespace saver {

void Application::Terminate() {
  // WM_QUIT is posted only on the first call, so repeated calls post one.
  if (!terminated_) PostQuitMessage(0);
  terminated_ = true;
}

void Application::Handle(MSG& message) {
  win32common::Guarded([&] {
    if (OnMessage) OnMessage(message);
    if (PreTranslate && PreTranslate(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  });
}

void Application::ProcessMessages() {
  MSG message = {};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      terminated_ = true;
      return;
    }
    Handle(message);
  }
}

void Application::Run() {
  MSG message = {};
  while (!terminated_) {
    if (StepBetweenMessages && win32common::Guarded(false, [&] { return StepBetweenMessages(); })) {
      ProcessMessages();
      continue;
    }
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    // GetMessageW returns 0 for WM_QUIT and -1 on failure, and both end the loop.
    if (got <= 0) break;
    Handle(message);
  }
  terminated_ = true;
}

}  // namespace saver

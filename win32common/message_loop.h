#pragma once
// The message loop of a program's user-interface thread, and the nested loop of a modal window.
// Every message taken from the queue passes OnMessage, then PreTranslate (a dialog's keyboard
// navigation, accelerators), and is then translated and dispatched, behind the exception
// boundary: what a hook or a handler throws is reported and the loop goes on with the next
// message.
#include <windows.h>

#include <functional>

namespace win32common {

class MessageLoop {
 public:
  MessageLoop() = default;
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  // Sees every message taken from the queue before anything else does.
  std::function<void(const MSG&)> OnMessage;
  // Takes the messages a window handles before dispatching (tab, Enter, Esc, accelerators):
  // true when it took the message.
  std::function<bool(MSG&)> PreTranslate;
  // Work the loop does between messages while it answers true (a transition's steps): after
  // each call the pending messages are handled, and the loop waits for a message only once it
  // answers false.
  std::function<bool()> StepBetweenMessages;

  // Ends the loop: WM_QUIT is posted once.
  void Terminate(int exitCode = 0);
  bool Terminated() const { return terminated_; }

  // Handles messages until WM_QUIT; answers its exit code.
  int Run();
  // A modal window's own loop: handles messages until `closed` answers true. A WM_QUIT taken
  // meanwhile ends it and is posted again for the loop outside.
  void RunModal(const std::function<bool()>& closed);

 private:
  // Handles messages until WM_QUIT or until `closed` answers true; true when WM_QUIT ended it.
  bool Loop(const std::function<bool()>& closed);
  // Handles every pending message; false once WM_QUIT was taken.
  bool ProcessPending();
  void Handle(MSG& message);

  bool terminated_ = false;
  int exitCode_ = 0;
};

// The PreTranslate of a dialog-like window: its keyboard navigation (IsDialogMessage), while
// the window exists.
std::function<bool(MSG&)> DialogKeys(HWND window);

}  // namespace win32common

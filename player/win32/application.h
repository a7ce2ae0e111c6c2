#pragma once
// The application object: its title (which the show changes to its own; message boxes and error
// reports are captioned with it), the message loop that runs the input filter on every message
// taken from the queue before it is dispatched, and termination. What the filter or a handler
// throws while a message is handled is reported (win32common::ReportError), and the loop goes
// on with the next message.
#include <windows.h>

#include <functional>
#include <string>

namespace saver {

class Application {
 public:
  explicit Application(std::string title) : title_(std::move(title)) {}
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // Runs before every message taken from the queue is dispatched (also inside
  // ProcessMessages).
  std::function<void(const MSG&)> OnMessage;
  // Lets a dialog-like window take its keyboard messages first (tab, Enter, Esc).
  std::function<bool(MSG&)> PreTranslate;
  // Work the loop does between messages while it returns true (a transition's steps): after
  // each call the pending messages are handled, and the loop waits for a message only once it
  // returns false.
  std::function<bool()> StepBetweenMessages;

  void Terminate();
  bool Terminated() const { return terminated_; }

  // Handles every pending message, then returns.
  void ProcessMessages();
  // Handles messages until Terminate.
  void Run();

 private:
  // Runs the filter and dispatches the message, behind the exception boundary.
  void Handle(MSG& message);

  std::string title_;
  bool terminated_ = false;
};

}  // namespace saver

#pragma once
// The application object: the program's message loop (win32common::MessageLoop: the input
// filter sees every message taken from the queue before it is dispatched, and a running
// transition is stepped between messages) and the application's title, which the show changes
// to its own; message boxes and error reports are captioned with it.
#include <string>

#include "win32common/message_loop.h"

namespace saver {

class Application : public win32common::MessageLoop {
 public:
  explicit Application(std::string title) : title_(std::move(title)) {}

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

 private:
  std::string title_;
};

}  // namespace saver

#pragma once
// The project's error types. Every failure the core reports is an exception derived from
// base::Error, carrying a message fit to show to a user; hosts catch base::Error and show it.
#include <stdexcept>
#include <string>

namespace base {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file could not be opened, read, written or closed.
class IoError : public Error {
 public:
  using Error::Error;
};

}  // namespace base

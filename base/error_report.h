#pragma once
// The boundary of a callback that the operating system calls and no exception may leave (on
// the 32-bit Windows build exceptions cannot unwind through the system's frames), and the text
// a program's standard error report shows.
#include <exception>
#include <string>

namespace base {

// What an exception that is no std::exception reports.
inline constexpr char kUnknownErrorText[] = "An unknown error occurred";

// The text of an error report: the error's text closed by a period, unless its last character
// already is one, sorts before one (a quote, a bracket, a space, "!") or is not ASCII.
std::string ErrorReportText(const std::string& text);

// Runs body(). Whatever it throws goes to report(text) — the text of a std::exception,
// kUnknownErrorText for anything else — and the call returns false; true when body returned.
// report must not throw.
template <typename Body, typename Report>
bool GuardedCall(Body&& body, Report&& report) noexcept {
  try {
    body();
    return true;
  } catch (const std::exception& error) {
    report(error.what());
  } catch (...) {
    report(kUnknownErrorText);
  }
  return false;
}

// The same for a body with a result: its result, or fallback after a report.
template <typename Result, typename Body, typename Report>
Result GuardedCall(Result fallback, Body&& body, Report&& report) noexcept {
  Result result = fallback;
  GuardedCall([&] { result = body(); }, report);
  return result;
}

}  // namespace base

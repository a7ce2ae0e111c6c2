#pragma once
// The one boundary between Windows and the programs' handlers. Every window procedure, callback
// and message-loop dispatch runs its handler through Guarded: what the handler throws is shown
// by the program's standard error report, and the call returns to Windows normally, so the
// program goes on. (On the 32-bit build an exception cannot unwind through the system's frames;
// one that left a callback would end the program on the spot.)
#include <windows.h>

#include <functional>
#include <string>

#include "base/error_report.h"

namespace win32common {

// What the program's reports show: the application's title as it is at the moment, and the
// program's main window, which owns the box while it is visible. Set by the program entry.
struct ErrorReportSource {
  std::function<std::string()> Title;
  std::function<HWND()> MainWindow;
};
void SetErrorReportSource(ErrorReportSource source);

// The standard error report: a message box with the error's text closed by a period
// (base::ErrorReportText), the application's title as caption and the error icon.
void ReportError(const char* text) noexcept;

// Runs body(); false after reporting what it threw.
template <typename Body>
bool Guarded(Body&& body) noexcept {
  return base::GuardedCall(body, &ReportError);
}

// Runs body() and returns its result, or fallback after reporting what it threw.
template <typename Result, typename Body>
Result Guarded(Result fallback, Body&& body) noexcept {
  return base::GuardedCall(fallback, body, &ReportError);
}

// The callback to hand to Windows for a handler: GuardedCallback<&Handler>::Call has the
// handler's parameters, the system's calling convention, and returns the handler's result, or
// a zero result (0, FALSE) after a report.
template <auto Handler>
struct GuardedCallback;

template <typename Result, typename... Args, Result (*Handler)(Args...)>
struct GuardedCallback<Handler> {
  static Result CALLBACK Call(Args... args) noexcept {
    return Guarded(Result{}, [&] { return Handler(args...); });
  }
};

}  // namespace win32common

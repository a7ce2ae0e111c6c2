/*
 * Keeps the program's report source in one function-local static and shows the standard error box
 * from it. ReportError is noexcept and lets no failure of its own escape.
 */
#include "win32common/exception_boundary.h"

#include "base/wide_text.h"

namespace win32common {
namespace {

ErrorReportSource& Source() {
  static ErrorReportSource source;
  return source;
}

}  // namespace

void SetErrorReportSource(ErrorReportSource source) { Source() = std::move(source); }

void ReportError(const char* text) noexcept {
  try {
    const ErrorReportSource& source = Source();
    HWND main = source.MainWindow ? source.MainWindow() : nullptr;
    // Only a visible main window owns the box; a missing or hidden one leaves it unowned.
    HWND owner = main != nullptr && IsWindowVisible(main) ? main : nullptr;
    const std::string title = source.Title ? source.Title() : std::string();
    // Either function of the source may be empty; the box then gets no owner or an empty caption.
    MessageBoxW(owner, base::Wide(base::ErrorReportText(text)).c_str(), base::Wide(title).c_str(), MB_OK | MB_ICONERROR);
  } catch (...) {
    // Out of memory for the texts: the bare text, untitled.
    MessageBoxA(nullptr, text, nullptr, MB_OK | MB_ICONERROR);
  }
}

}  // namespace win32common

/*
 * Implements the show's refresh clock with the performance counter, the desktop compositor and the
 * monitor's refresh rate. dwmapi.dll is loaded from the system folder on the first
 * WaitForCompositor call and kept for the object's lifetime. A missing library or export makes
 * that call answer false. SleepUntil raises the timer resolution only for the length of its own
 * wait.
 */
#include "player/win32/screen_refresh_clock.h"

#include <mmsystem.h>

#include "player/win32/screen_saver.h"

namespace saver {

int64_t ScreenRefreshClock::Now() {
  LARGE_INTEGER now = {};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

int64_t ScreenRefreshClock::TicksPerSecond() {
  LARGE_INTEGER frequency = {};
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

void ScreenRefreshClock::SleepUntil(int64_t tick) {
  const int64_t perSecond = TicksPerSecond();
  // Sleep's default granularity (up to 15.6 ms) is a whole refresh period: ask for 1 ms while
  // waiting, sleep to within a millisecond of the due time, then only yield.
  timeBeginPeriod(1);
  for (int64_t now = Now(); now < tick; now = Now()) {
    // With a 10 MHz counter and 25000 ticks left, 2 ms remain, so it sleeps 1 ms; under 2 ms it
    // sleeps 0, which only yields.
    const int64_t milliseconds = (tick - now) * 1000 / perSecond;
    ::Sleep(milliseconds > 1 ? DWORD(milliseconds - 1) : 0);
  }
  // The loop has no early exit, so this always pairs with timeBeginPeriod.
  timeEndPeriod(1);
}

void ScreenRefreshClock::LoadCompositor() {
  // Set before loading so that a failed load is not retried on later calls.
  compositorLooked_ = true;
  dwmapi_.Reset(LoadLibraryW((SystemFolder() + L"dwmapi.dll").c_str()));
  if (!dwmapi_) return;
  isCompositionEnabled_ = reinterpret_cast<IsCompositionEnabledProc>(
      reinterpret_cast<void*>(GetProcAddress(dwmapi_.Get(), "DwmIsCompositionEnabled")));
  flush_ = reinterpret_cast<FlushProc>(reinterpret_cast<void*>(GetProcAddress(dwmapi_.Get(), "DwmFlush")));
}

bool ScreenRefreshClock::WaitForCompositor() {
  if (!compositorLooked_) LoadCompositor();
  if (isCompositionEnabled_ == nullptr || flush_ == nullptr) return false;
  BOOL enabled = FALSE;
  // A failed query counts the same as disabled composition.
  if (FAILED(isCompositionEnabled_(&enabled)) || !enabled) return false;
  return SUCCEEDED(flush_());
}

int32_t ScreenRefreshClock::RefreshRate() {
  win32common::WindowDc dc(window_.Hwnd());
  // 0 when no device context can be had for the window.
  return dc.Get() != nullptr ? GetDeviceCaps(dc.Get(), VREFRESH) : 0;
}

}  // namespace saver

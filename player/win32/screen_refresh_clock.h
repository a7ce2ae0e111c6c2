#pragma once
// The display clock of the full-screen show: the performance counter, the desktop compositor
// (DwmFlush, looked up at run time so the program still starts where dwmapi.dll is missing) and
// the refresh rate of the monitor the window is on.
#include <windows.h>

#include "transitions/refresh_pacing.h"
#include "win32common/handles.h"
#include "win32common/window.h"

namespace saver {

class ScreenRefreshClock : public transitions::RefreshClock {
 public:
  explicit ScreenRefreshClock(const win32common::Window& window) : window_(window) {}

  int64_t Now() override;
  int64_t TicksPerSecond() override;
  void SleepUntil(int64_t tick) override;
  bool WaitForCompositor() override;
  int32_t RefreshRate() override;

 private:
  using IsCompositionEnabledProc = HRESULT(WINAPI*)(BOOL*);
  using FlushProc = HRESULT(WINAPI*)();
  void LoadCompositor();

  const win32common::Window& window_;
  bool compositorLooked_ = false;
  win32common::UniqueLibrary dwmapi_;
  IsCompositionEnabledProc isCompositionEnabled_ = nullptr;
  FlushProc flush_ = nullptr;
};

}  // namespace saver

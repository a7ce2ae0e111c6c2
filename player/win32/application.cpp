#include "player/win32/application.h"

#include "win32common/exception_boundary.h"

namespace saver {

namespace {

constexpr char kClassName[] = "GlimmerSaverApplication";

}  // namespace

Application::~Application() {
  if (handle_ != nullptr) DestroyWindow(handle_);
}

bool Application::Initialize(HINSTANCE instance, const std::string& title) {
  title_ = title;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &DefWindowProcA;  // it handles no message of its own
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  if (!GetClassInfoA(instance, kClassName, &wc) && RegisterClassA(&wc) == 0) return false;
  // Never shown: it only carries the title and the task bar style.
  handle_ = CreateWindowExA(0, kClassName, title_.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            instance, nullptr);
  return handle_ != nullptr;
}

void Application::SetTitle(const std::string& title) {
  title_ = title;
  if (handle_ != nullptr) SetWindowTextA(handle_, title_.c_str());
}

void Application::Terminate() {
  if (!terminated_) PostQuitMessage(0);
  terminated_ = true;
}

void Application::Handle(MSG& message) {
  win32common::Guarded([&] {
    if (OnMessage) OnMessage(message);
    if (PreTranslate && PreTranslate(message)) return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  });
}

void Application::ProcessMessages() {
  MSG message = {};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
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
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) break;
    Handle(message);
  }
  terminated_ = true;
}

}  // namespace saver

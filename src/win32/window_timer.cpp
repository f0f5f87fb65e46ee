#include "window_timer.h"

#include "application.h"
#include "stage/error_box.h"
#include "test_hooks.h"

namespace win32 {
namespace {

constexpr wchar_t kTimerClass[] = L"LukomoryeTimer";
constexpr UINT_PTR kTimerId = 1;

}  // namespace

WindowTimer::WindowTimer(bool enabled, std::uint32_t interval) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = TimerProc;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.lpszClassName = kTimerClass;
  ::RegisterClassExW(&window_class);  // fails harmlessly once registered
  window_ = ::CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetInterval(interval);
  SetEnabled(enabled);
}

WindowTimer::~WindowTimer() {
  ::DestroyWindow(window_);
}

// Setting a timer that runs replaces it, timed afresh from now.
void WindowTimer::StartTicking(std::uint32_t interval) {
  if (test_hooks::TimersRefused() || ::SetTimer(window_, kTimerId, interval, nullptr) == 0) {
    throw stage::Error("Not enough timers available");
  }
}

void WindowTimer::StopTicking() {
  ::KillTimer(window_, kTimerId);
}

LRESULT CALLBACK WindowTimer::TimerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER) {
    auto* timer = reinterpret_cast<WindowTimer*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (timer != nullptr) RunHandler([timer] { timer->Tick(); });
    return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace win32

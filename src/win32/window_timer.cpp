#include "window_timer.h"

#include "application.h"
#include "stage/error_box.h"
#include "test_hooks.h"

namespace win32 {

// SetTimer refuses to go below 10 ms, and Windows' clock ticks every 15.6 ms.
WindowTimer::WindowTimer(Form& form, bool enabled, std::uint32_t interval)
    : Timer(16), form_(form), window_(form.Handle()) {
  SetInterval(interval);
  SetEnabled(enabled);
}

WindowTimer::~WindowTimer() {
  StopTicking();
}

// The timer's id on its window is its own address, which WM_TIMER brings back
// (a plain WM_TIMER: Wine checks a timer procedure with its server at every
// tick). Setting a timer that runs replaces it, timed afresh from now.
void WindowTimer::StartTicking(std::uint32_t period) {
  if (test_hooks::TimersRefused() ||
      ::SetTimer(window_, reinterpret_cast<UINT_PTR>(this), period, nullptr) == 0) {
    throw stage::Error("Not enough timers available");
  }
}

void WindowTimer::StopTicking() {
  ::KillTimer(window_, reinterpret_cast<UINT_PTR>(this));
}

void WindowTimer::Deliver(UINT_PTR id) {
  auto* timer = reinterpret_cast<WindowTimer*>(id);
  RunHandler([timer] {
    const Form::Batch batch(timer->form_);
    timer->Wake();
  });
}

}  // namespace win32

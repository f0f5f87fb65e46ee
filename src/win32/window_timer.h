#pragma once

#include <windows.h>

#include <cstdint>

#include "form.h"
#include "stage/timer.h"

namespace win32 {

// The window's timer component: a system timer of its window, its ticks
// delivered by whatever message loop runs. What a wake-up's ticks change on
// the window is drawn as one batch when they are done.
class WindowTimer final : public stage::Timer {
 public:
  WindowTimer(Form& form, bool enabled, std::uint32_t interval);
  ~WindowTimer() override;

  // A tick of the timer whose id its window's WM_TIMER carries.
  static void Deliver(UINT_PTR id);

 private:
  void StartTicking(std::uint32_t period) override;
  void StopTicking() override;

  Form& form_;
  HWND window_;
};

}  // namespace win32

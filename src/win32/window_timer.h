#pragma once

#include <windows.h>

#include <cstdint>

#include "stage/timer.h"

namespace win32 {

// The window's timer component: a system timer on a message-only window of
// its own, its ticks delivered by whatever message loop runs.
class WindowTimer final : public stage::Timer {
 public:
  WindowTimer(bool enabled, std::uint32_t interval);
  ~WindowTimer() override;

 private:
  static LRESULT CALLBACK TimerProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void StartTicking(std::uint32_t period) override;
  void StopTicking() override;

  HWND window_;
};

}  // namespace win32

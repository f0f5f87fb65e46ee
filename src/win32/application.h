#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "window_class.h"

namespace win32 {

// Runs one event's handler: an exception that escapes it is shown in the
// error box and the program goes on with the next message.
void RunHandler(const std::function<void()>& handler);

// The error box: caption the application's title, a stop icon, one OK
// button; every window of the program is disabled while it is up.
void ShowErrorBox(const std::string& text);

// Hands one message to its window, with the keyboard's moves between a
// window's controls (Tab, the arrows, Space on a button).
void Dispatch(MSG& message);

// Runs the message loop until the program is told to quit; returns the exit
// status it was given.
int RunMessageLoop();

// The screen's pixels per inch and what the design's 96 become at it.
class Scale {
 public:
  explicit Scale(int dpi) : dpi_(dpi) {}
  // The screen's, as the system reports it.
  static Scale OfScreen();

  int Dpi() const { return dpi_; }
  int operator()(int pixels) const { return ::MulDiv(pixels, dpi_, 96); }

 private:
  int dpi_;
};

// The application: the window of no size that carries the title on the
// taskbar and owns the program's windows. What the taskbar does to its button
// it passes on to the program: Close ends the program at once; minimizing
// hides the program's windows and restoring shows them again; activating it
// activates the window that takes input (the main window, or the modal
// window or error box over it).
class Application final : public OwnedWindow {
 public:
  Application();
  ~Application() override;

  HICON Icon() const { return icon_; }
  HICON SmallIcon() const { return small_icon_; }
  const Scale& Scaling() const { return scale_; }
  // Whether the taskbar button's Close has ended the program (from an error
  // box during start-up, say), the quit still on its way to the message loop.
  bool Closed() const { return closed_; }

 private:
  LRESULT Message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void HideWindows();
  void ShowWindows();
  void ActivateInputWindow() const;

  HICON icon_;
  HICON small_icon_;
  Scale scale_;
  std::vector<HWND> hidden_;  // the program's windows, hidden while it is minimized
  bool closed_ = false;
};

}  // namespace win32

#pragma once

#include <windows.h>

#include <functional>
#include <string>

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

// The application: the hidden-size window that carries the title on
// the taskbar and owns the program's windows.
class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  HWND Handle() const { return handle_; }
  HICON Icon() const { return icon_; }
  HICON SmallIcon() const { return small_icon_; }
  const Scale& Scaling() const { return scale_; }

 private:
  HWND handle_;
  HICON icon_;
  HICON small_icon_;
  Scale scale_;
};

}  // namespace win32

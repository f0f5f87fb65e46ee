#pragma once

#include <windows.h>

namespace win32 {

// Registers one of the program's window classes, the arrow its cursor;
// registering it again does nothing. Returns its name.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon = nullptr,
                                   HICON small_icon = nullptr);

// A window that belongs to an object: every message it gets, from the first
// one of its creation, goes to the object's Message, until the object lets
// it go.
class OwnedWindow {
 public:
  OwnedWindow(const OwnedWindow&) = delete;
  OwnedWindow& operator=(const OwnedWindow&) = delete;

  HWND Handle() const { return handle_; }

 protected:
  OwnedWindow() = default;
  virtual ~OwnedWindow() = default;

  // The procedure of the classes whose windows are made by Create.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Makes the window; handle_ is set before its first message.
  void Create(DWORD extended_style, const wchar_t* window_class, const wchar_t* caption,
              DWORD style, const RECT& place, HWND owner);
  // Lets the window go, then destroys it: what destroying sends goes to the
  // default procedure.
  void Destroy();
  virtual LRESULT Message(UINT message, WPARAM wparam, LPARAM lparam) = 0;

  HWND handle_ = nullptr;
};

}  // namespace win32

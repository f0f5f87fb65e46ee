#pragma once

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

namespace win32 {

// A part of a window that has no window of its own, as a screen reader sees
// it: a picture the window draws, or an arrow of the spin edit.
struct AccessiblePart {
  std::wstring name;
  long role;
  std::wstring description;
  // Where it is, in its window's client pixels, asked when needed.
  std::function<RECT()> place;
  std::function<void()> action;  // its default action; none if empty
};

// What a window tells screen readers (Microsoft Active Accessibility): the
// object Windows makes for its class, with the window's own name, role,
// value and description where given, and its parts after its children.
struct AccessibleWindow {
  std::wstring name;         // empty: the standard object's
  long role = 0;             // 0: the standard object's
  std::wstring description;  // empty: the standard object's
  std::function<std::wstring()> value;
  std::vector<AccessiblePart> parts;
};

// The answer to WM_GETOBJECT for the window's client area; 0 for any other
// object, which leaves it to the default.
LRESULT AnswerGetObject(HWND window, WPARAM wparam, LPARAM lparam,
                        const AccessibleWindow& accessible);

}  // namespace win32

#pragma once

#include <windows.h>

#include <vector>

// The windows Windows enumerates, as lists: for the program, and for the
// tools its tests run beside it.
namespace win32 {

inline BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// Every window below `parent`, at any depth, in creation order.
inline std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> windows;
  ::EnumChildWindows(parent, AddWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The top-level windows of this thread, topmost first.
inline std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  ::EnumThreadWindows(::GetCurrentThreadId(), AddWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

}  // namespace win32

/*
 * Ties a window to the object that owns it. Create passes the object along as the creation
 * parameter, WindowProc stores it in the window's user data at WM_NCCREATE, and from then on
 * messages go to its Message. Destroy cuts that tie before the window goes.
 */
#include "window_class.h"

namespace win32 {

const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HICON icon,
                                   HICON small_icon) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.hIcon = icon;
  window_class.hIconSm = small_icon;
  window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = name;
  ::RegisterClassExW(&window_class);  // fails harmlessly once registered
  return name;
}

LRESULT CALLBACK OwnedWindow::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* owner =
        static_cast<OwnedWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    // CreateWindowExW has not returned yet, so Message can use handle_ during creation only
    // because it is set here.
    owner->handle_ = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
  }
  auto* owner = reinterpret_cast<OwnedWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // No owner is stored before WM_NCCREATE, when WM_GETMINMAXINFO may already arrive, nor after
  // Destroy has cleared it.
  if (owner == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  return owner->Message(message, wparam, lparam);
}

void OwnedWindow::Create(DWORD extended_style, const wchar_t* window_class, const wchar_t* caption,
                         DWORD style, const RECT& place, HWND owner) {
  ::CreateWindowExW(extended_style, window_class, caption, style, place.left, place.top,
                    place.right - place.left, place.bottom - place.top, owner, nullptr,
                    ::GetModuleHandleW(nullptr), this);
}

void OwnedWindow::Destroy() {
  // Covers a window that was never made or is already gone; handle_ is not reset.
  if (!::IsWindow(handle_)) return;
  ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  ::DestroyWindow(handle_);
}

}  // namespace win32

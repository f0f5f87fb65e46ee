#include "application.h"

#include "picture/windows_text.h"
#include "stage/error_box.h"

namespace win32 {
namespace {

constexpr wchar_t kApplicationClass[] = L"LukomoryeApplication";

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return ::DefWindowProcW(window, message, wparam, lparam);
}

HICON LoadMainIcon(int size) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size,
                                         size, LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

void ShowErrorBox(const std::string& text) {
  ::MessageBoxW(nullptr, picture::Utf16(text).c_str(), picture::Utf16(stage::kTitle).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

void RunHandler(const std::function<void()>& handler) {
  stage::RunHandler(handler, ShowErrorBox);
}

void Dispatch(MSG& message) {
  const HWND root = message.hwnd != nullptr ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root != nullptr && ::IsDialogMessageW(root, &message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

int RunMessageLoop() {
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
  return static_cast<int>(message.wParam);
}

Scale Scale::OfScreen() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return Scale(dpi > 0 ? dpi : 96);
}

Application::Application()
    : icon_(LoadMainIcon(::GetSystemMetrics(SM_CXICON))),
      small_icon_(LoadMainIcon(::GetSystemMetrics(SM_CXSMICON))),
      scale_(Scale::OfScreen()) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = ApplicationProc;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.hIcon = icon_;
  window_class.hIconSm = small_icon_;
  window_class.lpszClassName = kApplicationClass;
  ::RegisterClassExW(&window_class);
  // Of no size, so never seen itself: the windows it owns have no taskbar
  // button of their own, and this one's is captioned with the title.
  handle_ =
      ::CreateWindowExW(0, kApplicationClass, picture::Utf16(stage::kTitle).c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        ::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                        0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::ShowWindow(handle_, SW_SHOWNOACTIVATE);
}

Application::~Application() {
  ::DestroyWindow(handle_);
}

}  // namespace win32

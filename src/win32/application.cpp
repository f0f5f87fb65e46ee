#include "application.h"

#include "picture/windows_text.h"
#include "stage/error_box.h"
#include "test_hooks.h"
#include "window_list.h"

namespace win32 {
namespace {

constexpr wchar_t kApplicationClass[] = L"LukomoryeApplication";
// Posted to itself when activated: activation moves on once it is done.
constexpr UINT kActivateInput = WM_APP;

// The visible top-level windows of the program other than `except`, topmost
// first.
std::vector<HWND> ShownWindows(HWND except) {
  std::vector<HWND> windows = ThreadWindows();
  std::erase_if(windows,
                [except](HWND window) { return window == except || !::IsWindowVisible(window); });
  return windows;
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
  // Of no size, so never seen itself: the windows it owns have no taskbar
  // button of their own, and this one's is captioned with the title.
  const POINT middle{::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2};
  Create(0, RegisterWindowClass(kApplicationClass, WindowProc, icon_, small_icon_),
         picture::Utf16(stage::kTitle).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
         {middle.x, middle.y, middle.x, middle.y}, nullptr);
  ::ShowWindow(handle_, SW_SHOWNOACTIVATE);
}

Application::~Application() {
  Destroy();
}

LRESULT Application::Message(UINT message, WPARAM wparam, LPARAM lparam) {
#ifdef LUKOMORYE_TEST_HOOKS
  if (message == test_hooks::Message()) return test_hooks::Run(wparam, lparam);
#endif
  switch (message) {
    case WM_CLOSE:
      // The taskbar's Close, Alt+F4 on its button: the program ends, as when
      // its main window closes, whatever loop runs (a modal window's or an
      // error box's ends on the quit and passes it on).
      closed_ = true;
      ::PostQuitMessage(0);
      return 0;
    case WM_SYSCOMMAND:
      // Done here, not left to the default, which refuses them while a modal
      // window or an error box disables this window with the others.
      switch (wparam & 0xFFF0) {
        case SC_CLOSE:
          return ::SendMessageW(handle_, WM_CLOSE, 0, 0);
        case SC_MINIMIZE:
          HideWindows();
          ::ShowWindow(handle_, SW_MINIMIZE);
          return 0;
        case SC_RESTORE:
          ::ShowWindow(handle_, SW_RESTORE);
          if (!hidden_.empty()) ShowWindows();
          return 0;
        default:
          break;
      }
      break;
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED) {
        HideWindows();
      } else if (!hidden_.empty()) {
        ShowWindows();
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) ::PostMessageW(handle_, kActivateInput, 0, 0);
      return 0;
    case kActivateInput:
      ActivateInputWindow();
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(handle_, message, wparam, lparam);
}

void Application::HideWindows() {
  for (const HWND window : ShownWindows(handle_)) {
    hidden_.push_back(window);
    ::ShowWindow(window, SW_HIDE);
  }
}

// Bottom first, each as it was (the main window maximized).
void Application::ShowWindows() {
  for (auto window = hidden_.rbegin(); window != hidden_.rend(); ++window) {
    if (::IsWindow(*window)) ::ShowWindow(*window, SW_SHOWNA);
  }
  hidden_.clear();
  ActivateInputWindow();
}

// The window that takes input: the topmost shown and enabled one; a modal
// window or an error box disables the others.
void Application::ActivateInputWindow() const {
  if (::IsIconic(handle_)) return;
  for (const HWND window : ShownWindows(handle_)) {
    if (::IsWindowEnabled(window)) {
      ::SetForegroundWindow(window);
      return;
    }
  }
}

}  // namespace win32

// Tells the Windows tests what a running program's window holds, as the
// program's own user32 sees it, and does to it what the taskbar or another
// program would:
//   lukomorye-inspect CAPTION [CLASS]
// prints one JSON object: the top-level window of that caption (and window
// class), its place, its client area's place on the screen, whether it is
// visible, enabled, minimized and in the foreground, how many visible windows
// have that caption (and class), the system's window colour, and every child
// window in creation order with its handle, class, text, rectangle in the
// window's client area, state and whether it has its program's keyboard focus.
//   lukomorye-inspect --post CAPTION CLASS MESSAGE WPARAM [LPARAM]
// posts a message to that window (CLASS may be empty): MESSAGE a number, or
// the name of a registered message.
//   lukomorye-inspect --post-to HANDLE MESSAGE WPARAM [LPARAM]
// posts it to the window of that handle, a child window as well.
//   lukomorye-inspect --clipboard TEXT
// puts the text on the clipboard, as copying it in another program does.
//   lukomorye-inspect --activate CAPTION CLASS
// brings that window to the foreground, as a click on its taskbar button does.
//   lukomorye-inspect --foreground SECONDS
// shows a window of its own, "lukomorye-inspect", in the foreground for that
// long, as switching to another program does.
// Exit status 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "picture/windows_text.h"
#include "win32/window_list.h"

namespace {

std::string Quoted(const std::wstring& text) {
  std::string quoted = "\"";
  for (const char c : picture::Utf8(text)) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      quoted += escaped;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Asked of the window itself, as another process's control's text must be
// (an edit's text is its own), and given up on if its program does not answer
// in a while: a program on a loaded machine may take seconds.
std::wstring WindowText(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR length = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        10000, &length);
  return text;
}

// A top-level window's caption as the system holds it, without asking
// its program, so that a busy program's window is still found.
std::wstring Caption(HWND window) {
  wchar_t text[1024] = {};
  ::InternalGetWindowText(window, text, 1024);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

std::string Rect(const RECT& rect) {
  std::ostringstream out;
  out << "[" << rect.left << ", " << rect.top << ", " << rect.right - rect.left << ", "
      << rect.bottom - rect.top << "]";
  return out.str();
}

std::string State(HWND window) {
  std::ostringstream out;
  out << "\"visible\": " << (::IsWindowVisible(window) ? "true" : "false")
      << ", \"enabled\": " << (::IsWindowEnabled(window) ? "true" : "false");
  return out.str();
}

struct Search {
  std::wstring caption;
  std::wstring window_class;
  HWND found = nullptr;
  int visible = 0;
};

// The first top-level window of that caption and class, and how many visible
// ones there are.
Search Find(const wchar_t* caption, const wchar_t* window_class) {
  Search search{caption, window_class};
  ::EnumWindows(
      [](HWND window, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        if (Caption(window) != search.caption) return TRUE;
        if (!search.window_class.empty() && ClassOf(window) != search.window_class) return TRUE;
        if (search.found == nullptr) search.found = window;
        if (::IsWindowVisible(window)) ++search.visible;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search;
}

// A number (decimal, or hexadecimal after 0x), or a registered message's name.
UINT_PTR Number(const wchar_t* text, bool message) {
  wchar_t* end = nullptr;
  const unsigned long long number = std::wcstoull(text, &end, 0);
  if (message && (end == text || *end != L'\0')) return ::RegisterWindowMessageW(text);
  return static_cast<UINT_PTR>(number);
}

int Post(int argc, wchar_t** argv) {
  if (argc < 6) return 2;
  const HWND window = Find(argv[2], argv[3]).found;
  if (window == nullptr) return 1;
  const auto message = static_cast<UINT>(Number(argv[4], true));
  const LPARAM lparam = argc > 6 ? static_cast<LPARAM>(Number(argv[6], false)) : 0;
  return ::PostMessageW(window, message, Number(argv[5], false), lparam) ? 0 : 1;
}

int PostTo(int argc, wchar_t** argv) {
  if (argc < 5) return 2;
  const auto window = reinterpret_cast<HWND>(Number(argv[2], false));
  const LPARAM lparam = argc > 5 ? static_cast<LPARAM>(Number(argv[5], false)) : 0;
  return ::PostMessageW(window, static_cast<UINT>(Number(argv[3], true)), Number(argv[4], false),
                        lparam)
             ? 0
             : 1;
}

int Clipboard(const wchar_t* text) {
  const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
  const HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(::GlobalLock(data), text, bytes);
  ::GlobalUnlock(data);
  if (!::OpenClipboard(nullptr)) return 1;
  ::EmptyClipboard();
  const bool set = ::SetClipboardData(CF_UNICODETEXT, data) != nullptr;
  ::CloseClipboard();
  return set ? 0 : 1;
}

int Foreground(const wchar_t* seconds) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = ::DefWindowProcW;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
  window_class.lpszClassName = L"LukomoryeInspect";
  ::RegisterClassExW(&window_class);
  const HWND window =
      ::CreateWindowExW(0, L"LukomoryeInspect", L"lukomorye-inspect", WS_OVERLAPPEDWINDOW, 0, 0,
                        300, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::ShowWindow(window, SW_SHOW);
  ::SetForegroundWindow(window);
  const ULONGLONG end = ::GetTickCount64() + Number(seconds, false) * 1000;
  while (::GetTickCount64() < end) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    ::Sleep(20);
  }
  ::DestroyWindow(window);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: lukomorye-inspect CAPTION [CLASS]\n"
                 "       lukomorye-inspect --post CAPTION CLASS MESSAGE WPARAM [LPARAM]\n"
                 "       lukomorye-inspect --post-to HANDLE MESSAGE WPARAM [LPARAM]\n"
                 "       lukomorye-inspect --clipboard TEXT\n"
                 "       lukomorye-inspect --activate CAPTION CLASS\n"
                 "       lukomorye-inspect --foreground SECONDS\n");
    return 2;
  }
  if (std::wstring(argv[1]) == L"--post") return Post(argc, argv);
  if (std::wstring(argv[1]) == L"--post-to") return PostTo(argc, argv);
  if (std::wstring(argv[1]) == L"--clipboard") return argc > 2 ? Clipboard(argv[2]) : 2;
  if (std::wstring(argv[1]) == L"--activate") {
    const HWND window = argc > 3 ? Find(argv[2], argv[3]).found : nullptr;
    return window != nullptr && ::SetForegroundWindow(window) ? 0 : 1;
  }
  if (std::wstring(argv[1]) == L"--foreground") return argc > 2 ? Foreground(argv[2]) : 2;
  const Search search = Find(argv[1], argc > 2 ? argv[2] : L"");
  if (search.found == nullptr) return 1;
  const HWND top = search.found;

  RECT window_rect{};
  ::GetWindowRect(top, &window_rect);
  RECT client{};
  ::GetClientRect(top, &client);
  POINT origin{0, 0};
  ::ClientToScreen(top, &origin);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  std::ostringstream out;
  out << "{\"class\": " << Quoted(ClassOf(top)) << ", \"window\": " << Rect(window_rect)
      << ", \"client\": [" << origin.x << ", " << origin.y << ", " << client.right << ", "
      << client.bottom << "], " << State(top)
      << ", \"maximized\": " << (::IsZoomed(top) ? "true" : "false")
      << ", \"minimized\": " << (::IsIconic(top) ? "true" : "false")
      << ", \"foreground\": " << (::GetForegroundWindow() == top ? "true" : "false")
      << ", \"matching\": " << search.visible << ", \"window_colour\": [" << int{GetRValue(face)}
      << ", " << int{GetGValue(face)} << ", " << int{GetBValue(face)} << "], \"children\": [";
  GUITHREADINFO input{};
  input.cbSize = sizeof input;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(top, nullptr), &input);
  const std::vector<HWND> children = win32::ChildWindows(top);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const HWND child = children[i];
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
    const bool tabstop = (::GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) != 0;
    out << (i == 0 ? "" : ", ") << "{\"handle\": " << reinterpret_cast<UINT_PTR>(child)
        << ", \"class\": " << Quoted(ClassOf(child)) << ", \"text\": " << Quoted(WindowText(child))
        << ", \"rect\": " << Rect(rect) << ", " << State(child)
        << ", \"tabstop\": " << (tabstop ? "true" : "false")
        << ", \"focused\": " << (child == input.hwndFocus ? "true" : "false") << "}";
  }
  out << "]}\n";
  const std::string text = out.str();
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
  return 0;
}

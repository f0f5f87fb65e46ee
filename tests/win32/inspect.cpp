// Tells the Windows tests what a running program's window holds, as the
// program's own user32 sees it:
//   lukomorye-inspect CAPTION [CLASS]
// prints one JSON object: the top-level window of that caption (and window
// class), its place, its client area's place on the screen, whether it is
// visible and enabled, the system's window colour, and every child window in
// creation order with its class, text, rectangle in the window's client
// area, state and whether it has its program's keyboard focus. Exit status 1
// when there is no such window.
#include <windows.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "picture/windows_text.h"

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

// Asked of the window itself, as another process's control's text must be,
// and given up on if its program does not answer.
std::wstring WindowText(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR length = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, &length);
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
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lukomorye-inspect CAPTION [CLASS]\n");
    return 2;
  }
  Search search{argv[1], argc > 2 ? argv[2] : L""};
  ::EnumWindows(
      [](HWND window, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        if (WindowText(window) != search.caption) return TRUE;
        if (!search.window_class.empty() && ClassOf(window) != search.window_class) return TRUE;
        search.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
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
      << ", \"maximized\": " << (::IsZoomed(top) ? "true" : "false") << ", \"window_colour\": ["
      << int{GetRValue(face)} << ", " << int{GetGValue(face)} << ", " << int{GetBValue(face)}
      << "], \"children\": [";
  GUITHREADINFO input{};
  input.cbSize = sizeof input;
  ::GetGUIThreadInfo(::GetWindowThreadProcessId(top, nullptr), &input);
  std::vector<HWND> children;
  ::EnumChildWindows(
      top,
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  for (std::size_t i = 0; i < children.size(); ++i) {
    const HWND child = children[i];
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
    const bool tabstop = (::GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) != 0;
    out << (i == 0 ? "" : ", ") << "{\"class\": " << Quoted(ClassOf(child))
        << ", \"text\": " << Quoted(WindowText(child)) << ", \"rect\": " << Rect(rect) << ", "
        << State(child) << ", \"tabstop\": " << (tabstop ? "true" : "false")
        << ", \"focused\": " << (child == input.hwndFocus ? "true" : "false") << "}";
  }
  out << "]}\n";
  const std::string text = out.str();
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
  return 0;
}

/*
 * Carries out the tests' commands inside the program: Run picks one by its number, does it before
 * returning, and answers 1, or 0 for a number it does not know. The focus, the window list and the
 * message queue it uses belong to the calling thread, so it must run on the thread that owns the
 * windows. What the printing commands find is gathered into one string and written to standard
 * output at the end. Refusing timers only sets a flag, which later timer starts consult.
 */
#include "test_hooks.h"

#include <imm.h>
#include <oleacc.h>

#include <cstdint>
#include <string>
#include <vector>

#include "application.h"
#include "main_window.h"
#include "picture/windows_text.h"
#include "window_list.h"

namespace win32::test_hooks {
namespace {

// Nothing here clears it, so the refusal lasts until the process ends; a WindowTimer started
// meanwhile throws without calling SetTimer.
bool timers_refused = false;

void Print(const std::string& text) {
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

// Sets the character as the whole composition string, then completes the composition, so that it
// is committed. The length is given in bytes, and a single UTF-16 unit is all that fits.
void Compose(wchar_t character) {
  const HWND focus = ::GetFocus();
  const HIMC context = ::ImmGetContext(focus);
  ::ImmSetCompositionStringW(context, SCS_SETSTR, &character, sizeof character, nullptr, 0);
  ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
  ::ImmReleaseContext(focus, context);
}

std::wstring ClassOf(HWND window) {
  // Zeroed, so a failed call gives an empty name.
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

// Takes over the string and frees it after copying. Null gives an empty result, and SysFreeString
// accepts null too.
std::wstring Taken(BSTR text) {
  std::wstring taken = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : L"";
  ::SysFreeString(text);
  return taken;
}

// One line: depth, window class, role, state, name, value, description,
// tab-separated.
void PrintOne(IAccessible& object, long id, int depth, HWND window, std::wstring& out) {
  // The results of the calls are not checked: the variables start out empty, so a property the
  // object does not supply prints as 0 or as nothing, and the line keeps its seven columns.
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = id;
  VARIANT role{};
  VARIANT state{};
  BSTR name = nullptr;
  BSTR value = nullptr;
  BSTR description = nullptr;
  object.get_accRole(child, &role);
  object.get_accState(child, &state);
  object.get_accName(child, &name);
  object.get_accValue(child, &value);
  object.get_accDescription(child, &description);
  out += std::to_wstring(depth) + L"\t" + ClassOf(window) + L"\t" +
         std::to_wstring(role.vt == VT_I4 ? role.lVal : 0) + L"\t" +
         std::to_wstring(state.vt == VT_I4 ? state.lVal : 0) + L"\t" + Taken(name) + L"\t" +
         Taken(value) + L"\t" + Taken(description) + L"\n";
}

// The window's client object as a screen reader gets it, its simple
// children, then its child windows in creation order.
void PrintTree(HWND window, int depth, std::wstring& out) {
  IAccessible* object = nullptr;
  if (SUCCEEDED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&object)))) {
    PrintOne(*object, CHILDID_SELF, depth, window, out);
    long count = 0;
    object->get_accChildCount(&count);
    // Ids of simple children start at 1, since 0 is CHILDID_SELF, the object itself.
    for (long id = 1; id <= count; ++id) {
      VARIANT child{};
      child.vt = VT_I4;
      child.lVal = id;
      IDispatch* dispatch = nullptr;
      // S_FALSE without an object means a simple child, which is read through its parent by id. A
      // child with an object of its own is only released here.
      if (object->get_accChild(child, &dispatch) == S_FALSE && dispatch == nullptr) {
        PrintOne(*object, id, depth + 1, window, out);
      }
      if (dispatch != nullptr) dispatch->Release();
    }
    object->Release();
  }
  for (const HWND child : ChildWindows(window)) {
    // The list holds windows at every depth, so only direct children are followed. Without this
    // test a button on a panel would print twice: at depth 1 from the form and at depth 2 from the
    // panel.
    if (::GetParent(child) == window) PrintTree(child, depth + 1, out);
  }
}

void PrintAccessibility() {
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::wstring out;
  for (const HWND window : ThreadWindows()) {
    // The thread's top-level windows of other classes are left out.
    if (ClassOf(window) == L"LukomoryeForm") PrintTree(window, 0, out);
  }
  // Each entry already ends its line, so this leaves an empty line after the last one.
  Print(picture::Utf8(out) + "\n");
}

void DoDefaultAction(LPARAM argument) {
  // In a 64-bit argument 0x0000000300050A2C the window is 0x00050A2C and the child id 3; a high
  // half of 0 means the window's object itself.
  const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(argument & 0xFFFFFFFF));
  IAccessible* object = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object)))) {
    return;
  }
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = static_cast<long>(static_cast<unsigned long long>(argument) >> 32);
  object->accDoDefaultAction(child);
  object->Release();
}

// As the desktop's tests watch the scene in the program itself: the places
// change faster than another process could look.
void WatchCat(DWORD milliseconds) {
  // Pumps messages itself while it watches, so the timers go on ticking. Form2 must exist when it
  // starts.
  const ULONGLONG start = ::GetTickCount64();
  std::string places;
  std::int32_t last = Form2->Scene().CatPos;
  places += std::to_string(last);
  while (::GetTickCount64() - start < milliseconds) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // Taken off the queue here, the quit message would never reach the program's main loop, so
      // it is posted again with its exit code; nothing is printed then.
      if (message.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      Dispatch(message);
      // The message just dispatched may have destroyed the main window.
      if (Form2 == nullptr) return;
      // Only changes are noted: places 5, 5, 6, 5 after successive messages give "5 6 5".
      if (const std::int32_t now = Form2->Scene().CatPos; now != last) {
        places += ' ';
        places += std::to_string(now);
        last = now;
      }
    }
  }
  std::string line = "cat\t";
  // The time is measured, not copied from the request: the queue is emptied before the clock is
  // looked at again, so the watch can run over.
  line += std::to_string(::GetTickCount64() - start);
  line += '\t';
  line += places;
  line += '\n';
  Print(line);
}

}  // namespace

UINT Message() {
  // Windows gives the same number for this text to every process of the session, so another
  // process can register it and post the message.
  return ::RegisterWindowMessageW(L"LukomoryeTestHook");
}

LRESULT Run(WPARAM command, LPARAM argument) {
  switch (command) {
    case kRefuseTimers:
      timers_refused = true;
      return 1;
    case kCompose:
      Compose(static_cast<wchar_t>(argument));
      return 1;
    case kPrintAccessibility:
      PrintAccessibility();
      return 1;
    case kFocus:
      ::SetFocus(reinterpret_cast<HWND>(argument));
      return 1;
    case kDoDefaultAction:
      DoDefaultAction(argument);
      return 1;
    case kWatchCat:
      WatchCat(static_cast<DWORD>(argument));
      return 1;
    default:
      return 0;
  }
}

bool TimersRefused() {
  return timers_refused;
}

}  // namespace win32::test_hooks

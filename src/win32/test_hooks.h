#pragma once

#include <windows.h>

// What the Windows tests ask of a test build of the program (the one made
// with the tests) from inside the program itself: the registered message
// "LukomoryeTestHook" posted to the application's window, one of these in
// its wParam.
namespace win32::test_hooks {

enum Command : WPARAM {
  // Every timer refused from now on, as when Windows has none left.
  kRefuseTimers = 1,
  // The character in lParam composed and committed by the input method into
  // the focused window.
  kCompose = 2,
  // What a screen reader reads of every window of the program, on the
  // standard output.
  kPrintAccessibility = 3,
  // The keyboard focus on the window whose handle is lParam, as a program
  // that sets it does.
  kFocus = 4,
  // A screen reader's default action on a part of a window: lParam's low 32
  // bits the window's handle, its high 32 bits the part's child id.
  kDoDefaultAction = 5,
  // Where the walking cat stands, looked at after every message for lParam
  // milliseconds, on the standard output: "cat", the milliseconds it took,
  // then each place it stood at in turn.
  kWatchCat = 6,
};

#ifdef LUKOMORYE_TEST_HOOKS
UINT Message();
LRESULT Run(WPARAM command, LPARAM argument);
bool TimersRefused();
#else
constexpr bool TimersRefused() {
  return false;
}
#endif

}  // namespace win32::test_hooks

#include "test_hooks.h"

#include <imm.h>

namespace win32::test_hooks {
namespace {

bool timers_refused = false;

void Compose(wchar_t character) {
  const HWND focus = ::GetFocus();
  const HIMC context = ::ImmGetContext(focus);
  ::ImmSetCompositionStringW(context, SCS_SETSTR, &character, sizeof character, nullptr, 0);
  ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
  ::ImmReleaseContext(focus, context);
}

}  // namespace

UINT Message() {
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
    default:
      return 0;
  }
}

bool TimersRefused() {
  return timers_refused;
}

}  // namespace win32::test_hooks

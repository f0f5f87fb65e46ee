#include "controls.h"

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "picture/windows_text.h"
#include "window_timer.h"

namespace win32 {
namespace {

stage::Rect PlaceOf(scene::ControlId id) {
  const scene::Bounds& place = scene::DesignOf(id).place;
  return {place.left, place.top, place.width, place.height};
}

std::wstring CaptionOf(scene::ControlId id) {
  return picture::Utf16(scene::DesignOf(id).caption);
}

constexpr wchar_t kPanelClass[] = L"LukomoryePanel";
constexpr UINT_PTR kTypingFilter = 1;
constexpr UINT_PTR kHeldArrows = 2;
constexpr UINT_PTR kEnterKey = 3;
constexpr int kArrowsWidth = 15;  // design pixels

// The control a subclass procedure runs for, from its data.
template <typename Kind>
Kind& Of(DWORD_PTR self) {
  return static_cast<Kind&>(*reinterpret_cast<Control*>(self));
}

Control* FromHandle(HWND window) {
  return window != nullptr ? reinterpret_cast<Control*>(::GetWindowLongPtrW(window, GWLP_USERDATA))
                           : nullptr;
}

// Whether a WM_GETDLGCODE's message is the press of Enter.
bool IsEnterDown(LPARAM lparam) {
  const auto* message = reinterpret_cast<const MSG*>(lparam);
  return message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

std::wstring Text(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

Control::Control(Form& form, HWND parent, const wchar_t* window_class, const std::wstring& text,
                 DWORD style, DWORD extended_style, const stage::Rect& place)
    : form_(&form) {
  const RECT rect = form.Scaled(place);
  handle_ =
      ::CreateWindowExW(extended_style, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                        nullptr, ::GetModuleHandleW(nullptr), nullptr);
  Attach(handle_);
}

Control::~Control() {
  Release();
#ifdef LUKOMORYE_TEST_HOOKS
  PoisonLeftovers();
#endif
}

void Control::Attach(HWND window) {
  windows_.push_back(window);
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Control::Subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  subclasses_.push_back({window, procedure, id});
  ::SetWindowSubclass(window, procedure, id, reinterpret_cast<DWORD_PTR>(this));
}

// Detached first, so that what destroying a window sends (the focus leaving
// the entry, the arrows losing the mouse) reaches none of this object.
void Control::Release() {
  for (const Subclassing& subclass : subclasses_) {
    ::RemoveWindowSubclass(subclass.window, subclass.procedure, subclass.id);
  }
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    ::SetWindowLongPtrW(*window, GWLP_USERDATA, 0);
    ::DestroyWindow(*window);
  }
}

// A test build leaves a pointer that faults wherever a window still points at
// this control, so that a message to a destroyed control ends the program
// instead of passing unseen.
void Control::PoisonLeftovers() const {
  const auto self = reinterpret_cast<LONG_PTR>(this);
  constexpr LONG_PTR kPoison = static_cast<LONG_PTR>(0xDEADBEEFDEADBEEF);
  for (const HWND window : windows_) {
    if (::IsWindow(window) && ::GetWindowLongPtrW(window, GWLP_USERDATA) == self) {
      ::SetWindowLongPtrW(window, GWLP_USERDATA, kPoison);
    }
  }
  for (const Subclassing& subclass : subclasses_) {
    if (::IsWindow(subclass.window) &&
        ::RemoveWindowSubclass(subclass.window, subclass.procedure, subclass.id)) {
      ::SetWindowSubclass(subclass.window, subclass.procedure, subclass.id,
                          static_cast<DWORD_PTR>(kPoison));
    }
  }
}

bool Control::Reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (message == WM_COMMAND) {
    Control* control = FromHandle(reinterpret_cast<HWND>(lparam));
    if (control == nullptr) return false;
    result = control->Command(HIWORD(wparam));
    return true;
  }
  if (message == WM_NOTIFY) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
    Control* control = FromHandle(header.hwndFrom);
    if (control == nullptr) return false;
    result = control->Notify(header);
    return true;
  }
  return false;
}

Panel::Panel(Form& form, scene::ControlId id)
    : Control(form, form.Handle(), RegisterWindowClass(kPanelClass, PanelProc), L"",
              WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, PlaceOf(id)) {}

LRESULT CALLBACK Panel::PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(window, &paint);
    RECT bounds{};
    ::GetClientRect(window, &bounds);
    ::FillRect(dc, &paint.rcPaint, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &bounds, BDR_RAISEDOUTER, BF_RECT);
    ::EndPaint(window, &paint);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  if (LRESULT result = 0; Reflect(message, wparam, lparam, result)) return result;
  return ::DefWindowProcW(window, message, wparam, lparam);
}

Label::Label(Form& form, HWND parent, scene::ControlId id)
    : Control(form, parent, L"STATIC", CaptionOf(id), SS_LEFT | SS_NOPREFIX, 0, PlaceOf(id)) {
  const HFONT font = form.Font(scene::DesignOf(id).font);
  const std::wstring caption = CaptionOf(id);
  ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!scene::DesignOf(id).sized_to_text) return;
  const HDC dc = ::GetDC(handle_);
  const HGDIOBJ old_font = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  ::SelectObject(dc, old_font);
  ::ReleaseDC(handle_, dc);
  ::SetWindowPos(handle_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Button::Button(Form& form, HWND parent, scene::ControlId id)
    : Control(form, parent, L"BUTTON", CaptionOf(id), BS_PUSHBUTTON | WS_TABSTOP, 0, PlaceOf(id)),
      modal_result_(scene::DesignOf(id).modal_result) {
  ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(form.Font(scene::DesignOf(id).font)),
                 FALSE);
  Subclass(handle_, ButtonProc, kEnterKey);
}

LRESULT Button::Command(WORD code) {
  if (code != BN_CLICKED) return 0;
  if (modal_result_ != mrNone) Owner().SetModalResult(modal_result_);
  if (on_click_) RunHandler(on_click_);
  return 0;
}

// The native button clicks itself on Space; Enter, which the window's
// keyboard handling would take as its own, comes to the button instead.
LRESULT CALLBACK Button::ButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                    UINT_PTR /*id*/, DWORD_PTR self) {
  switch (message) {
    case WM_GETDLGCODE:
      if (IsEnterDown(lparam)) {
        return ::DefSubclassProc(window, message, wparam, lparam) | DLGC_WANTMESSAGE;
      }
      break;
    case WM_KEYDOWN:
      if (wparam == VK_RETURN) return Of<Button>(self).Command(BN_CLICKED);
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, ButtonProc, kEnterKey);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wparam, lparam);
}

// The entry takes the place but for the arrows on its right.
SpinEdit::SpinEdit(Form& form, HWND parent, scene::ControlId id)
    : Control(form, parent, L"EDIT", L"", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
              [&] {
                const stage::Rect place = PlaceOf(id);
                return stage::Rect{place.left, place.top, place.width - kArrowsWidth, place.height};
              }()),
      stage::SpinEdit(std::make_unique<WindowTimer>(form, false, kRepeatDelay)) {
  ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(form.Font(scene::DesignOf(id).font)),
                 FALSE);
  Subclass(handle_, EditProc, kTypingFilter);
  // The arrows fill the right of the control's place. Their own position
  // never moves (every change is refused), so they never reach an end; the
  // value lives in the text alone.
  const stage::Rect place = PlaceOf(id);
  const RECT arrows =
      form.Scaled({place.Right() - kArrowsWidth, place.top, kArrowsWidth, place.height});
  arrows_ = ::CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, arrows.left, arrows.top,
                              arrows.right - arrows.left, arrows.bottom - arrows.top, parent,
                              nullptr, ::GetModuleHandleW(nullptr), nullptr);
  Attach(arrows_);
  Subclass(arrows_, ArrowsProc, kHeldArrows);
  ::SendMessageW(arrows_, UDM_SETRANGE32, 0, 100);
  ::SendMessageW(arrows_, UDM_SETPOS32, 0, 50);
  // Their buddy, which a press on them focuses; taking it may resize them.
  ::SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(handle_), 0);
  ::SetWindowPos(arrows_, nullptr, arrows.left, arrows.top, arrows.right - arrows.left,
                 arrows.bottom - arrows.top, SWP_NOZORDER | SWP_NOACTIVATE);

  // For screen readers a spin button, its value the text, its arrows parts
  // of it.
  accessible_.role = ROLE_SYSTEM_SPINBUTTON;
  accessible_.value = [this] { return Text(handle_); };
  for (const auto& [name, direction] :
       {std::pair{scene::kUpArrowSpoken, 1}, std::pair{scene::kDownArrowSpoken, -1}}) {
    accessible_.parts.push_back(
        {picture::Utf16(name), ROLE_SYSTEM_PUSHBUTTON, L"",
         [this, direction] { return ArrowPlace(direction); },
         [this, direction] { RunHandler([this, direction] { ArrowActivated(direction); }); }});
  }
}

void SpinEdit::SetLabel(const Label& label) {
  accessible_.name = Text(label.Handle());
}

std::string SpinEdit::TextUtf8() const {
  return picture::Utf8(Text(handle_));
}

void SpinEdit::SetTextUtf8(std::string_view text) {
  ::SetWindowTextW(handle_, picture::Utf16(text).c_str());
}

// The up or down arrow's half of the arrows, in the entry's client pixels.
RECT SpinEdit::ArrowPlace(int direction) const {
  RECT place{};
  ::GetWindowRect(arrows_, &place);
  ::MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&place), 2);
  const LONG middle = (place.top + place.bottom) / 2;
  (direction > 0 ? place.bottom : place.top) = middle;
  return place;
}

LRESULT SpinEdit::Command(WORD code) {
  if (code == EN_CHANGE && on_change_) RunHandler(on_change_);
  return 0;
}

// The up-down control would move its own position at every press and
// repeat; the steps are the rules', so every such change is refused.
LRESULT SpinEdit::Notify(const NMHDR& header) {
  return header.code == UDN_DELTAPOS ? TRUE : 0;
}

bool SpinEdit::Takes(wchar_t typed) const {
  wchar_t separator[4] = {};
  ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 4);
  return TakesTyped(typed, separator[0]);
}

// The text an input method commits is typing too, and the edit takes it in
// without a WM_CHAR: when it holds a refused character, the composition is
// cleared and the rest typed.
LRESULT SpinEdit::InputMethodResult(HWND window, WPARAM wparam, LPARAM lparam) {
  const HIMC context = ::ImmGetContext(window);
  const LONG bytes = ::ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  std::wstring result(bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(wchar_t) : 0, L'\0');
  ::ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), bytes > 0 ? bytes : 0);
  ::ImmReleaseContext(window, context);
  if (std::ranges::all_of(result, [this](wchar_t c) { return Takes(c); })) {
    return ::DefSubclassProc(window, WM_IME_COMPOSITION, wparam, lparam);
  }
  ::MessageBeep(0);
  constexpr LPARAM kResult =
      GCS_RESULTSTR | GCS_RESULTCLAUSE | GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE;
  ::DefSubclassProc(window, WM_IME_COMPOSITION, wparam, (lparam & ~kResult) | GCS_COMPSTR);
  for (const wchar_t c : result) {
    if (Takes(c)) ::DefSubclassProc(window, WM_CHAR, c, 1);
  }
  return 0;
}

// Ctrl+V, Shift+Insert and the context menu's Paste all come as WM_PASTE.
void SpinEdit::Paste() {
  if (!::OpenClipboard(handle_)) return;
  std::wstring clip;
  if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* text = static_cast<const wchar_t*>(::GlobalLock(data)); text != nullptr) {
      clip = text;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  const std::wstring pasted(PastedText(std::wstring_view(clip)));
  ::SendMessageW(handle_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
}

LRESULT CALLBACK SpinEdit::EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                    UINT_PTR /*id*/, DWORD_PTR self) {
  auto& spin_edit = Of<SpinEdit>(self);
  switch (message) {
    case WM_GETDLGCODE:
      // Enter comes to the entry, to be refused, not to the window.
      if (IsEnterDown(lparam)) return DLGC_WANTALLKEYS;
      break;
    case WM_KEYDOWN:
      if (wparam == VK_UP || wparam == VK_DOWN) {
        const int direction = wparam == VK_UP ? 1 : -1;
        RunHandler([&spin_edit, direction] { spin_edit.StepKey(direction); });
        return 0;
      }
      break;
    case WM_CHAR:
      if (!spin_edit.Takes(static_cast<wchar_t>(wparam))) {
        ::MessageBeep(0);
        return 0;
      }
      break;
    case WM_PASTE:
      spin_edit.Paste();
      return 0;
    case WM_GETOBJECT:
      if (LRESULT result = AnswerGetObject(window, wparam, lparam, spin_edit.accessible_)) {
        return result;
      }
      break;
    case WM_IME_COMPOSITION:
      if ((lparam & GCS_RESULTSTR) != 0) return spin_edit.InputMethodResult(window, wparam, lparam);
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, EditProc, kTypingFilter);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wparam, lparam);
}

int SpinEdit::ArrowAt(int y) const {
  RECT arrows{};
  ::GetClientRect(arrows_, &arrows);
  return y < arrows.bottom / 2 ? 1 : -1;
}

bool SpinEdit::OnHeldArrow(LPARAM point) const {
  RECT arrows{};
  ::GetClientRect(arrows_, &arrows);
  const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  return ::PtInRect(&arrows, at) && ArrowAt(at.y) == HeldArrow();
}

// The up-down control draws the arrows pressed and holds the mouse while the
// primary button is down; every press, move and release goes to the rules.
LRESULT CALLBACK SpinEdit::ArrowsProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR /*id*/, DWORD_PTR self) {
  auto& spin_edit = Of<SpinEdit>(self);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const LRESULT result = ::DefSubclassProc(window, message, wparam, lparam);
      if (::GetCapture() == window) {
        const int direction = spin_edit.ArrowAt(GET_Y_LPARAM(lparam));
        RunHandler([&spin_edit, direction] {
          spin_edit.ArrowPressed(direction, stage::PointerButton::kPrimary);
        });
      }
      return result;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: {
      const int direction = spin_edit.ArrowAt(GET_Y_LPARAM(lparam));
      RunHandler([&spin_edit, direction] {
        spin_edit.ArrowPressed(direction, stage::PointerButton::kOther);
      });
      break;
    }
    case WM_MOUSEMOVE:
      if (spin_edit.HeldArrow() != 0) spin_edit.PointerOnArrow(spin_edit.OnHeldArrow(lparam));
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      spin_edit.ArrowReleased();
      break;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, ArrowsProc, kHeldArrows);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace win32

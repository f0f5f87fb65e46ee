#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "form.h"
#include "scene/window_design.h"
#include "stage/rect.h"

namespace win32 {

// A child window of a form: a native control, or the panel. The window that
// hosts it hands the notifications it sends on to it (Reflect). Its windows
// go before it does, so that no message reaches the object once it is gone.
class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  HWND Handle() const { return handle_; }

  // Hands a control's notification to the control it came from; false when
  // the message is none of ours.
  static bool Reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

 protected:
  // Makes the child window: `place` in design pixels within `parent`.
  Control(Form& form, HWND parent, const wchar_t* window_class, const std::wstring& text,
          DWORD style, DWORD extended_style, const stage::Rect& place);
  // Makes a window of this control's hand its notifications to it; the
  // window is destroyed with the control.
  void Attach(HWND window);
  // Runs `procedure` before the window's own, with this control as its data,
  // for as long as the control lives.
  void Subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
  Form& Owner() const { return *form_; }

  virtual LRESULT Command(WORD /*code*/) { return 0; }
  virtual LRESULT Notify(const NMHDR& /*header*/) { return 0; }

  Form* form_ = nullptr;
  HWND handle_ = nullptr;

 private:
  struct Subclassing {
    HWND window;
    SUBCLASSPROC procedure;
    UINT_PTR id;
  };
  void Release();
  void PoisonLeftovers() const;

  std::vector<HWND> windows_;
  std::vector<Subclassing> subclasses_;
};

// The control panel: a raised one-pixel bevel in the window's colour, hosting
// controls of its own.
class Panel final : public Control {
 public:
  Panel(Form& form, scene::ControlId id);
  HWND Host() const { return handle_; }

 private:
  static LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
};

// A line of text, sized to its text where the design says so.
class Label final : public Control {
 public:
  Label(Form& form, HWND parent, scene::ControlId id);
};

// A push button: OnClick, and its window's modal result when it has one;
// clicked by the mouse, and by Space or Enter while it has the focus.
class Button final : public Control {
 public:
  Button(Form& form, HWND parent, scene::ControlId id);

  void SetOnClick(std::function<void()> handler) { on_click_ = std::move(handler); }

 private:
  static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR self);
  LRESULT Command(WORD code) override;

  std::function<void()> on_click_;
  int modal_result_ = mrNone;
};

// A one-line integer entry with up and down arrows (an edit with an up-down
// control). Typing is filtered, and so is an input method's text; pasting is
// not; Value() reads whatever text is there; equal limits mean no limits.
// OnChange runs on every change of the text. A held arrow steps at the
// press, again 400 ms later and then every 100 ms while the pointer stays on
// it.
class SpinEdit final : public Control {
 public:
  SpinEdit(Form& form, HWND parent, scene::ControlId id);

  // The whole text as a signed 32-bit integer with an optional sign; any
  // other text reads as MinValue().
  std::int32_t Value() const;
  void SetValue(std::int32_t value);
  std::int32_t MinValue() const { return min_value_; }
  std::int32_t MaxValue() const { return max_value_; }
  HWND Arrows() const { return arrows_; }

  void SetOnChange(std::function<void()> handler) { on_change_ = std::move(handler); }
  // The label that names it for screen readers.
  void SetLabel(const Label& label);

 private:
  SpinEdit(Form& form, HWND parent, const stage::Rect& place, HFONT font, std::int32_t value);
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK ArrowsProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR self);
  LRESULT Command(WORD code) override;
  LRESULT Notify(const NMHDR& header) override;
  bool Refuses(wchar_t typed) const;
  LRESULT InputMethodResult(HWND window, WPARAM wparam, LPARAM lparam);
  void Step(int direction);
  // +1 for the up arrow, -1 for the down one, at a height in the arrows.
  int ArrowAt(int y) const;
  RECT ArrowPlace(int direction) const;
  void StopRepeating();

  HWND arrows_ = nullptr;
  int held_arrow_ = 0;  // the arrow the mouse holds down, 0 for none
  bool repeating_ = false;
  bool stepping_ = false;
  std::int32_t min_value_ = 0;
  std::int32_t max_value_ = 0;
  std::int32_t increment_ = 1;
  std::function<void()> on_change_;
  AccessibleWindow accessible_;
};

}  // namespace win32

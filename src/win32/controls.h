#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"
#include "scene/window_design.h"
#include "stage/rect.h"
#include "stage/spin_edit.h"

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

// The spin edit on Windows: an edit with an up-down control beside it,
// whose events go to the shared rules: typed characters and an input
// method's text, pastes, the Up and Down keys, the arrows' presses (the
// up-down control draws them and holds the mouse), the pointer leaving and
// coming back, the release, and a screen reader's action on an arrow.
// OnChange runs on every change of the text.
class SpinEdit final : public Control, public stage::SpinEdit {
 public:
  SpinEdit(Form& form, HWND parent, scene::ControlId id);

  HWND Arrows() const { return arrows_; }

  void SetOnChange(std::function<void()> handler) { on_change_ = std::move(handler); }
  // The label that names it for screen readers.
  void SetLabel(const Label& label);

  std::string TextUtf8() const override;

 private:
  void SetTextUtf8(std::string_view text) override;
  static LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK ArrowsProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                     UINT_PTR id, DWORD_PTR self);
  LRESULT Command(WORD code) override;
  LRESULT Notify(const NMHDR& header) override;
  bool Takes(wchar_t typed) const;
  LRESULT InputMethodResult(HWND window, WPARAM wparam, LPARAM lparam);
  void Paste();
  // +1 for the up arrow, -1 for the down one, at a height in the arrows.
  int ArrowAt(int y) const;
  bool OnHeldArrow(LPARAM point) const;
  RECT ArrowPlace(int direction) const;

  HWND arrows_ = nullptr;
  std::function<void()> on_change_;
  AccessibleWindow accessible_;
};

}  // namespace win32

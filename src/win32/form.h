#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accessible.h"
#include "application.h"
#include "scene/window_design.h"
#include "stage/rect.h"
#include "stage/sprite.h"
#include "window_class.h"

namespace win32 {

// What a button sets its window's modal result to; 0 leaves it alone.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// A top-level window with the design's layout: its place and every child's
// given in design pixels (96 per inch) and scaled to the screen's. It draws
// its sprites over the window's colour and hands its controls' notifications
// to the controls. As a dialog does, it gives the keyboard focus back to the
// control that had it whenever it is activated again, and Esc closes it while
// it is modal; minimizing it minimizes the application.
class Form : public stage::Stage, public OwnedWindow {
 public:
  Form(const Application& application, const scene::WindowDesign& design);
  ~Form() override;

  const Scale& Scaling() const { return scale_; }
  // A design rectangle in this window's pixels.
  RECT Scaled(const stage::Rect& design) const;
  // A font of the design's, in its pixel height scaled, owned by the window.
  HFONT Font(const scene::FontDesign& font);

  // Shows the window, the focus on its first control, and runs a nested
  // message loop until its modal result is set, with every other window of
  // the program disabled; then hides it, gives the focus back to the control
  // that had it, and returns the result.
  int ShowModal();
  void SetModalResult(int result) { modal_result_ = result; }

  // What the close box does; without it the window is destroyed.
  void SetOnClose(std::function<void()> on_close) { on_close_ = std::move(on_close); }

  // Names and describes a picture the window draws, for screen readers.
  void Describe(const stage::Sprite& picture, const scene::SpokenText& spoken);

  // While one lives, the rectangles the window's sprites change are gathered,
  // and drawn when it goes: a timer's wake-up may take many steps that change
  // the same few rectangles, and every update of the window is a call into the
  // window system (under Wine a round trip to its server).
  class Batch {
   public:
    explicit Batch(Form& form);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Form& form_;
    bool outer_;
  };

 protected:
  void Invalidate(const stage::Rect& area) override;

 private:
  LRESULT Message(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint();
  // Draws the part, in this window's pixels, as the window shows it.
  void Compose(HDC dc, const RECT& part);
  HWND FirstControl() const;
  void GiveFocusBack();

  Scale scale_;
  HWND application_;
  HWND focus_ = nullptr;  // the control that had the focus when it was last active
  AccessibleWindow accessible_;
  std::vector<std::unique_ptr<std::remove_pointer_t<HFONT>, decltype(&::DeleteObject)>> fonts_;
  std::function<void()> on_close_;
  int modal_result_ = mrNone;
  bool modal_ = false;
  bool batching_ = false;
  std::vector<stage::Rect> batched_;  // none overlapping when gathered
};

// An image control on a form: keeps its decoded picture as it is, since
// 0xFFRRGGBB rows top to bottom are a 32-bit top-down device-independent
// bitmap.
class ImageSprite final : public stage::Sprite {
 public:
  ImageSprite(Form& form, std::string name, int left, int top, int width, int height)
      : stage::Sprite(form, std::move(name), left, top, width, height) {}

  const picture::Bitmap& Picture() const { return picture_; }

 private:
  void KeepPicture(picture::Bitmap bitmap) override { picture_ = std::move(bitmap); }

  picture::Bitmap picture_;
};

}  // namespace win32

#include "form.h"

#include <utility>

#include "controls.h"
#include "picture/windows_text.h"
#include "window_list.h"
#include "window_timer.h"

namespace win32 {
namespace {

constexpr wchar_t kFormClass[] = L"LukomoryeForm";

int FontWeight(scene::FontStyle style) {
  return style == scene::FontStyle::kBold || style == scene::FontStyle::kBoldItalic ? FW_BOLD
                                                                                    : FW_NORMAL;
}

bool IsItalic(scene::FontStyle style) {
  return style == scene::FontStyle::kItalic || style == scene::FontStyle::kBoldItalic;
}

// `rows` of a picture's rows as a top-down bitmap of their own.
BITMAPINFO RowsInfo(const picture::Bitmap& bitmap, int rows) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bitmap.width;
  info.bmiHeader.biHeight = -rows;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

Form::Form(const Application& application, const scene::WindowDesign& design)
    : scale_(application.Scaling()), application_(application.Handle()) {
  Create(0,
         RegisterWindowClass(kFormClass, WindowProc, application.Icon(), application.SmallIcon()),
         picture::Utf16(design.caption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
         Scaled({design.bounds.left, design.bounds.top, design.bounds.width, design.bounds.height}),
         application.Handle());
}

Form::~Form() {
  Destroy();
}

RECT Form::Scaled(const stage::Rect& design) const {
  return {scale_(design.left), scale_(design.top), scale_(design.Right()), scale_(design.Bottom())};
}

HFONT Form::Font(const scene::FontDesign& design) {
  const BYTE charset =
      design.charset == scene::Charset::kRussian ? RUSSIAN_CHARSET : DEFAULT_CHARSET;
  const HFONT font = ::CreateFontW(-scale_(design.height), 0, 0, 0, FontWeight(design.style),
                                   IsItalic(design.style), FALSE, FALSE, charset,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH, picture::Utf16(design.family).c_str());
  fonts_.emplace_back(font, &::DeleteObject);
  return font;
}

int Form::ShowModal() {
  std::vector<HWND> disabled = ThreadWindows();
  std::erase_if(disabled, [this](HWND window) {
    return window == handle_ || !::IsWindowVisible(window) || !::IsWindowEnabled(window);
  });
  const HWND focus = ::GetFocus();
  for (const HWND window : disabled) ::EnableWindow(window, FALSE);

  // Owned while it is up by the window it was opened from, so that it stays
  // above that window, whatever is clicked.
  const HWND opener = ::GetActiveWindow();
  const LONG_PTR owner = ::GetWindowLongPtrW(handle_, GWLP_HWNDPARENT);
  if (opener != nullptr && opener != handle_) {
    ::SetWindowLongPtrW(handle_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(opener));
  }
  modal_result_ = mrNone;
  modal_ = true;
  focus_ = FirstControl();
  ::ShowWindow(handle_, SW_SHOW);
  ::SetForegroundWindow(handle_);
  MSG message{};
  while (modal_result_ == mrNone) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // The program is ending: the outer loop must see the quit too.
      if (got == 0) ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    Dispatch(message);
  }
  modal_ = false;
  // The others first, so that activation returns to them as this one hides.
  for (const HWND window : disabled) ::EnableWindow(window, TRUE);
  ::ShowWindow(handle_, SW_HIDE);
  ::SetWindowLongPtrW(handle_, GWLP_HWNDPARENT, owner);
  if (focus != nullptr && ::IsWindow(focus)) ::SetFocus(focus);
  return std::exchange(modal_result_, mrNone);
}

Form::Batch::Batch(Form& form) : form_(form), outer_(std::exchange(form.batching_, true)) {}

// Drawn at once through a device context of the window, rather than invalidated
// for a WM_PAINT to come: the same pixels, without the update region's and the
// paint message's round trips. A part of the window that is not shown is not
// drawn; when it shows, WM_PAINT draws it.
Form::Batch::~Batch() {
  form_.batching_ = outer_;
  if (outer_ || form_.batched_.empty()) return;
  const HDC dc = ::GetDC(form_.handle_);
  for (const stage::Rect& area : form_.batched_) form_.Compose(dc, form_.Scaled(area));
  ::ReleaseDC(form_.handle_, dc);
  form_.batched_.clear();
}

// A wake-up's changes are gathered by the shared rule: a walk's steps overlap
// and join into one rectangle.
void Form::Invalidate(const stage::Rect& area) {
  if (!batching_) {
    const RECT rect = Scaled(area);
    ::InvalidateRect(handle_, &rect, FALSE);
    return;
  }
  stage::Gather(batched_, area);
}

LRESULT Form::Message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // Paint fills the window's colour under the sprites
    case WM_TIMER:
      WindowTimer::Deliver(wparam);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(handle_, focus)) focus_ = focus;
      }
      return ::DefWindowProcW(handle_, message, wparam, lparam);
    case WM_SETFOCUS:
      GiveFocusBack();
      return 0;
    case WM_SYSCOMMAND:
      // The window has no taskbar button of its own: the application's goes
      // to the taskbar, and takes this one with it.
      if ((wparam & 0xFFF0) == SC_MINIMIZE) {
        ::SendMessageW(application_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return 0;
      }
      return ::DefWindowProcW(handle_, message, wparam, lparam);
    case WM_COMMAND:
      // Esc, as the keyboard's dialog handling sends it.
      if (LOWORD(wparam) == IDCANCEL && lparam == 0) {
        if (modal_) modal_result_ = mrCancel;
        return 0;
      }
      if (LRESULT result = 0; Control::Reflect(message, wparam, lparam, result)) return result;
      return ::DefWindowProcW(handle_, message, wparam, lparam);
    case WM_GETOBJECT:
      if (LRESULT result = AnswerGetObject(handle_, wparam, lparam, accessible_)) return result;
      return ::DefWindowProcW(handle_, message, wparam, lparam);
    case WM_CLOSE:
      if (modal_) {
        modal_result_ = mrCancel;
      } else if (on_close_) {
        RunHandler(on_close_);
      } else {
        ::DestroyWindow(handle_);
      }
      return 0;
    default:
      if (LRESULT result = 0; Control::Reflect(message, wparam, lparam, result)) return result;
      return ::DefWindowProcW(handle_, message, wparam, lparam);
  }
}

void Form::Describe(const stage::Sprite& picture, const scene::SpokenText& spoken) {
  accessible_.parts.push_back(
      {picture::Utf16(spoken.name), ROLE_SYSTEM_GRAPHIC, picture::Utf16(spoken.description),
       [this, &picture] {
         return Scaled({picture.Left(), picture.Top(), picture.Width(), picture.Height()});
       },
       nullptr});
}

HWND Form::FirstControl() const {
  return ::GetNextDlgTabItem(handle_, nullptr, FALSE);
}

void Form::GiveFocusBack() {
  if (focus_ == nullptr || !::IsChild(handle_, focus_) || !::IsWindowEnabled(focus_)) {
    focus_ = FirstControl();
  }
  if (focus_ != nullptr) ::SetFocus(focus_);
}

void Form::Paint() {
  PAINTSTRUCT paint{};
  const HDC dc = ::BeginPaint(handle_, &paint);
  Compose(dc, paint.rcPaint);
  ::EndPaint(handle_, &paint);
}

// The window's colour, then every sprite that draws in the part, bottom first,
// each only where it shows.
void Form::Compose(HDC dc, const RECT& part) {
  ::FillRect(dc, &part, ::GetSysColorBrush(COLOR_BTNFACE));
  ::SetStretchBltMode(dc, COLORONCOLOR);
  const int dpi = scale_.Dpi();
  const stage::Rect area{part.left * 96 / dpi, part.top * 96 / dpi,
                         (part.right * 96 + dpi - 1) / dpi - part.left * 96 / dpi,
                         (part.bottom * 96 + dpi - 1) / dpi - part.top * 96 / dpi};
  ForEachDrawn(area, [&](const stage::Sprite& sprite, const stage::Rect& drawn) {
    const picture::Bitmap& picture = static_cast<const ImageSprite&>(sprite).Picture();
    const int first_row = drawn.top - sprite.Top();
    const BITMAPINFO info = RowsInfo(picture, drawn.height);
    const RECT target = Scaled(drawn);
    ::StretchDIBits(dc, target.left, target.top, target.right - target.left,
                    target.bottom - target.top, drawn.left - sprite.Left(), 0, drawn.width,
                    drawn.height,
                    picture.pixels.data() + static_cast<std::size_t>(first_row) *
                                                static_cast<std::size_t>(picture.width),
                    &info, DIB_RGB_COLORS, SRCCOPY);
  });
}

}  // namespace win32

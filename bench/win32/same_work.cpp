// The running-cost yardstick on Windows: the scene's visible work done the
// plainest Win32 way. One window; the program's own pictures decoded once;
// three timers (SetTimer) change the same rectangles at the same rates, each
// change invalidating the old and the new rectangle, and WM_PAINT draws the
// backdrop and the sprites within the region with StretchDIBits.
// With --walk MS, two cat frames also step 20 px every MS milliseconds, by the
// clock: Windows' timers come no oftener than every 10 ms, so each WM_TIMER
// takes the steps due since the last (a stall's steps older than 50 ms, or
// two steps if longer, skipped, as the program skips them).
// Run it in the pictures folder.
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cwchar>

#include "picture/picture_file.h"

namespace {

struct Sprite {
  const picture::Bitmap* picture = nullptr;
  POINT place{};
  bool visible = true;
  // A hidden sprite gives the empty rectangle, so invalidating it adds nothing and Paint's
  // intersection test passes over it. A visible one needs its picture set.
  RECT Rect() const {
    if (!visible) return {};
    return {place.x, place.y, place.x + picture->width, place.y + picture->height};
  }
};

using Clock = std::chrono::steady_clock;

enum TimerId : UINT_PTR { kHouse = 1, kSoldier, kMermaid, kWalk };

// The sprites point into this object's own pictures and the window keeps its address, so a Scene
// must stay where it was built: a copy's sprites would still point at the first one's pictures.
// Timers edit sprites through Change, which only marks rectangles; Paint draws them later.
class Scene {
 public:
  explicit Scene(int walk_ms)
      : oak_(picture::LoadPictureFile("oak.bmp")),
        house1_(picture::LoadPictureFile("house1.bmp")),
        house2_(picture::LoadPictureFile("house2.bmp")),
        soldier_picture_(picture::LoadPictureFile("solider.bmp")),
        soldier5_(picture::LoadPictureFile("solider1.bmp")),
        mermaid_picture_(picture::LoadPictureFile("mermaid2.bmp")),
        kis_(picture::LoadPictureFile("kis.bmp")),
        kis1_(picture::LoadPictureFile("kis1.bmp")),
        kis2_(picture::LoadPictureFile("kis2.bmp")),
        walk_ms_(walk_ms) {
    backdrop_ = {&oak_, {0, 0}};
    house_ = {{{&house1_, {850, 350}}, {&house2_, {850, 350}, false}}};
    soldiers_ = {{{&soldier_picture_, {0, 408}},
                  {&soldier_picture_, {32, 384}, false},
                  {&soldier_picture_, {64, 368}, false},
                  {&soldier_picture_, {96, 352}, false},
                  {&soldier5_, {128, 336}, false}}};
    mermaid_ = {&mermaid_picture_, {249, 119}, false};
    // A walk_ms of 0 shows the sitting cat; otherwise the first walking frame starts visible in
    // its stead.
    sitting_ = {&kis_, {430, 408}, walk_ms == 0};
    cat_ = {{{&kis1_, {408, 408}, walk_ms != 0}, {&kis2_, {408, 408}, false}}};
  }

  void Start(HWND window) {
    window_ = window;
    ::SetTimer(window, kHouse, 800, nullptr);
    ::SetTimer(window, kSoldier, 500, nullptr);
    ::SetTimer(window, kMermaid, 700, nullptr);
    if (walk_ms_ != 0) {
      next_step_ = Clock::now() + std::chrono::milliseconds(walk_ms_);
      ::SetTimer(window, kWalk, static_cast<UINT>(walk_ms_), nullptr);
    }
  }

  void Tick(UINT_PTR id) {
    switch (id) {
      case kHouse:
        HouseTick();
        break;
      case kSoldier:
        // Each lambda runs at once inside Change and reads soldier_ then, so the hiding comes
        // before the index moves and the showing after. From the last soldier, (4 + 1) % 5 goes
        // back to 0.
        Change(soldiers_[soldier_], [this] { soldiers_[soldier_].visible = false; });
        soldier_ = (soldier_ + 1) % soldiers_.size();
        Change(soldiers_[soldier_], [this] { soldiers_[soldier_].visible = true; });
        break;
      case kMermaid:
        Change(mermaid_, [this] { mermaid_.visible = !mermaid_.visible; });
        break;
      case kWalk:
        WalkTicks();
        break;
      default:
        break;
    }
  }

  void Paint() {
    PAINTSTRUCT paint{};
    // BeginPaint clips drawing to the invalid region and marks it valid. The fill comes first,
    // since WM_ERASEBKGND clears nothing.
    const HDC dc = ::BeginPaint(window_, &paint);
    ::FillRect(dc, &paint.rcPaint, ::GetSysColorBrush(COLOR_BTNFACE));
    for (const Sprite* sprite : Stack()) {
      const RECT rect = sprite->Rect();
      RECT drawn{};
      if (!::IntersectRect(&drawn, &rect, &paint.rcPaint)) continue;
      const picture::Bitmap& picture = *sprite->picture;
      const int width = drawn.right - drawn.left;
      const int height = drawn.bottom - drawn.top;
      // The rows drawn, as a top-down bitmap of their own.
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = picture.width;
      // The pixel pointer passed below already skips to the first row wanted, so the source row is
      // 0: a sprite with its top at 408 drawn from 418 skips 10 rows. The width stays the whole
      // picture's, as that is the distance between rows.
      info.bmiHeader.biHeight = -height;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      const std::size_t first_row = static_cast<std::size_t>(drawn.top - rect.top);
      ::StretchDIBits(dc, drawn.left, drawn.top, width, height, drawn.left - rect.left, 0, width,
                      height,
                      picture.pixels.data() + first_row * static_cast<std::size_t>(picture.width),
                      &info, DIB_RGB_COLORS, SRCCOPY);
    }
    ::EndPaint(window_, &paint);
  }

 private:
  template <typename Edit>
  void Change(Sprite& sprite, Edit edit) {
    // Taken before the edit, as the old place is lost afterwards. Marking both repaints what was
    // uncovered as well as what is newly covered.
    const RECT before = sprite.Rect();
    edit();
    const RECT after = sprite.Rect();
    ::InvalidateRect(window_, &before, FALSE);
    ::InvalidateRect(window_, &after, FALSE);
  }

  // Back to front, since pictures are copied opaque and later ones cover earlier ones. Of the
  // walking frames only the current one is listed; the other is hidden.
  std::array<const Sprite*, 11> Stack() const {
    return {&backdrop_,
            &sitting_,
            &house_[0],
            &house_[1],
            &soldiers_[0],
            &soldiers_[1],
            &soldiers_[2],
            &soldiers_[3],
            &soldiers_[4],
            &mermaid_,
            &cat_[walk_frame_ % 2]};
  }

  void HouseTick() {
    // The equality tests work because start, limits and step are multiples of 5, so no limit is
    // stepped over. From (850, 350), going left and down, the tenth tick reaches (800, 400) and
    // the eleventh turns back to (805, 395).
    if (house_x_ == 920) leftward_ = true;
    if (house_x_ == 800) leftward_ = false;
    if (house_y_ == 400) upward_ = true;
    if (house_y_ == 250) upward_ = false;
    house_x_ += leftward_ ? -5 : 5;
    house_y_ += upward_ ? -5 : 5;
    for (Sprite& house : house_) {
      Change(house, [&] {
        house.place = {house_x_, house_y_};
        house.visible = !house.visible;
      });
    }
  }

  void WalkTicks() {
    const Clock::time_point now = Clock::now();
    const std::chrono::milliseconds interval(walk_ms_);
    const Clock::duration late =
        std::max<Clock::duration>(std::chrono::milliseconds(50), 2 * interval);
    // Skips whole intervals, so the rhythm is kept. At 20 ms, late is 50 ms; a step due 130 ms ago
    // is moved by 80 / 20 * 20 + 20 = 100 ms, leaving steps due 30 and 10 ms ago for the loop
    // below.
    if (now - next_step_ > late) {
      next_step_ += (now - next_step_ - late) / interval * interval + interval;
    }
    for (; next_step_ <= now; next_step_ += interval) WalkTick();
  }

  void WalkTick() {
    Sprite& old_frame = cat_[walk_frame_ % 2];
    Change(old_frame, [&] { old_frame.visible = false; });
    ++walk_frame_;
    // The first pass, from 408, runs to 668 before going back to 180; later ones turn at 660.
    cat_x_ = cat_x_ >= 660 ? 180 : cat_x_ + 20;
    Sprite& new_frame = cat_[walk_frame_ % 2];
    Change(new_frame, [&] {
      new_frame.place = {cat_x_, 408};
      new_frame.visible = true;
    });
  }

  picture::Bitmap oak_, house1_, house2_, soldier_picture_, soldier5_, mermaid_picture_, kis_,
      kis1_, kis2_;
  int walk_ms_;
  Clock::time_point next_step_;
  HWND window_ = nullptr;
  Sprite backdrop_;
  std::array<Sprite, 2> house_;
  std::array<Sprite, 5> soldiers_;
  Sprite mermaid_;
  Sprite sitting_;
  std::array<Sprite, 2> cat_;
  int house_x_ = 850, house_y_ = 350;
  bool leftward_ = true, upward_ = false;
  std::size_t soldier_ = 0;
  std::size_t walk_frame_ = 0;
  int cat_x_ = 408;
};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null for messages sent while CreateWindowExW runs, as the pointer is stored after it returns.
  auto* scene = reinterpret_cast<Scene*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_TIMER:
      if (scene != nullptr) scene->Tick(wparam);
      return 0;
    case WM_PAINT:
      if (scene == nullptr) break;
      scene->Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  int walk_ms = 0;
  if (__argc == 3 && std::wcscmp(__wargv[1], L"--walk") == 0) walk_ms = _wtoi(__wargv[2]);
  // The pictures are loaded here, before the window exists, and the object outlives the message
  // loop that reaches it through the window.
  Scene scene(walk_ms);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = L"SameWork";
  ::RegisterClassExW(&window_class);
  const HWND window = ::CreateWindowExW(0, L"SameWork", L"Same work", WS_OVERLAPPEDWINDOW, -4, -4,
                                        1032, 746, nullptr, nullptr, instance, nullptr);
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&scene));
  scene.Start(window);
  ::ShowWindow(window, SW_SHOWMAXIMIZED);
  MSG message{};
  // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

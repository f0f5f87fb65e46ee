#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture/bitmap.h"
#include "stage/rect.h"
#include "stage/sprite.h"

namespace web {

using stage::Rect;

// Draws a picture at natural size into the <canvas> element with the given
// id, at its top-left corner; the canvas clips it.
void DrawPicture(const std::string& element_id, const picture::Bitmap& bitmap);

// An object the page's JavaScript keeps for the program (a picture, a
// canvas's drawing context) under a number; forgotten with its handle.
class BrowserHandle {
 public:
  BrowserHandle() = default;
  explicit BrowserHandle(int id) : id_(id) {}
  ~BrowserHandle();
  BrowserHandle(BrowserHandle&& other) noexcept;
  BrowserHandle& operator=(BrowserHandle&& other) noexcept;

  // 0 while there is none.
  int Id() const { return id_; }

 private:
  int id_ = 0;
};

// A decoded picture handed to the browser once, as a canvas of its own, so
// that a paint only copies rectangles of it (drawImage) and no pixel crosses
// from WebAssembly again. No handle for an empty picture.
BrowserHandle KeepPicture(const picture::Bitmap& bitmap);

// The page's scene: a <canvas> the size of the scene and its sprites in
// stacking order, bottom first. A change marks its area invalid; the next
// animation frame draws those areas again, as a window repaints what was
// updated.
class Canvas final : public stage::Stage {
 public:
  // `colour` as the decoder gives pixels: 0xFFRRGGBB.
  Canvas(const std::string& element_id, int width, int height, std::uint32_t colour);
  ~Canvas() override;

  // Draws every invalid area now.
  void Paint();

 private:
  void Invalidate(const Rect& area) override;

  BrowserHandle context_;  // with the window's colour to fill with
  Rect bounds_;
  std::vector<Rect> invalid_;
  std::vector<std::int32_t> drawing_;  // one paint's copies, kept for its capacity
  long frame_request_ = 0;             // 0 while no paint is scheduled
};

}  // namespace web

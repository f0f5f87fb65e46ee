#pragma once

#include <string>

#include "canvas.h"
#include "stage/sprite.h"

namespace web {

// An image control on the page's canvas, its picture kept by the browser.
class CanvasSprite final : public stage::Sprite {
 public:
  CanvasSprite(Canvas& canvas, std::string name, int left, int top, int width, int height)
      : stage::Sprite(canvas, std::move(name), left, top, width, height) {}

  // The browser's handle of its picture; 0 while it has none.
  int PictureId() const { return picture_.Id(); }

 private:
  void KeepPicture(picture::Bitmap bitmap) override { picture_ = web::KeepPicture(bitmap); }

  BrowserHandle picture_;
};

}  // namespace web

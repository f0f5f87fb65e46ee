#pragma once

#include <string>
#include <utility>

#include "canvas.h"
#include "stage/sprite.h"

namespace web {

// An image control on the page's canvas, keeping its picture as the canvas's
// pixels.
class ImageSprite final : public stage::Sprite {
 public:
  ImageSprite(Canvas& canvas, std::string name, int left, int top, int width, int height)
      : stage::Sprite(canvas, std::move(name), left, top, width, height) {}

  const CanvasPixels& Pixels() const { return pixels_; }

 private:
  void KeepPicture(picture::Bitmap bitmap) override { pixels_ = ToCanvasPixels(std::move(bitmap)); }

  CanvasPixels pixels_;
};

}  // namespace web

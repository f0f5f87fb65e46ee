#pragma once

#include <string>

#include "canvas.h"
#include "stage/sprite.h"

namespace web {

// An image control on the page's canvas: a place, a fixed size, a picture
// and a place in the canvas's stacking order.
class CanvasSprite final : public stage::Sprite {
 public:
  CanvasSprite(Canvas& canvas, std::string name, int left, int top, int width, int height);
  CanvasSprite(const CanvasSprite&) = delete;
  CanvasSprite& operator=(const CanvasSprite&) = delete;

  const std::string& Name() const override { return name_; }
  int Left() const override { return area_.left; }
  int Top() const override { return area_.top; }
  int Width() const override { return area_.width; }
  int Height() const override { return area_.height; }
  bool Visible() const override { return visible_; }

  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetVisible(bool visible) override;
  void BringToFront() override;
  void LoadFromFile(const std::string& file_name) override;

  // Where the sprite draws: its rectangle cut to its picture; empty while
  // it is hidden or has no picture.
  Rect DrawnRect() const;
  int PictureWidth() const { return picture_width_; }
  const CanvasPixels& Pixels() const { return pixels_; }

 private:
  template <typename Change>
  void Repaint(Change change);

  Canvas& canvas_;
  std::string name_;
  Rect area_;
  bool visible_ = true;
  int picture_width_ = 0;
  int picture_height_ = 0;
  CanvasPixels pixels_;
};

}  // namespace web

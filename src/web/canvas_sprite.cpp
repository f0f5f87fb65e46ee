/*
 * Keeps a sprite's place, visibility and picture, and tells the canvas which areas to redraw when
 * one of them changes. Setters skip a value already held and pass real changes to Repaint, which
 * compares the drawn rectangle before and after.
 */
#include "canvas_sprite.h"

#include <algorithm>
#include <utility>

#include "picture/picture_file.h"

namespace web {

CanvasSprite::CanvasSprite(Canvas& canvas, std::string name, int left, int top, int width,
                           int height)
    : canvas_(canvas), name_(std::move(name)), area_{left, top, width, height} {
  canvas_.AddSprite(this);
}

Rect CanvasSprite::DrawnRect() const {
  if (!visible_ || pixels_.empty()) return {};
  // A picture 100 wide in an area 80 wide is cut to 80; in an area 120 wide it stays 100, and the
  // rest is not drawn.
  return {area_.left, area_.top, std::min(area_.width, picture_width_),
          std::min(area_.height, picture_height_)};
}

template <typename Change>
void CanvasSprite::Repaint(Change change) {
  // Must be read before the change: the place the sprite leaves needs redrawing as well as the one
  // it takes.
  const Rect before = DrawnRect();
  change();
  const Rect after = DrawnRect();
  canvas_.Invalidate(before);
  if (after != before) canvas_.Invalidate(after);
}

void CanvasSprite::SetLeft(int left) {
  if (left != area_.left) Repaint([&] { area_.left = left; });
}

void CanvasSprite::SetTop(int top) {
  if (top != area_.top) Repaint([&] { area_.top = top; });
}

void CanvasSprite::SetVisible(bool visible) {
  if (visible != visible_) Repaint([&] { visible_ = visible; });
}

void CanvasSprite::BringToFront() {
  if (canvas_.Sprites().back() == this) return;
  Repaint([&] { canvas_.BringToFront(this); });
}

void CanvasSprite::LoadFromFile(const std::string& file_name) {
  // Loaded and converted before Repaint, so an exception here leaves the old picture and its size
  // in place.
  const picture::Bitmap bitmap = picture::LoadPictureFile(file_name);
  CanvasPixels pixels = ToCanvasPixels(bitmap);
  Repaint([&] {
    picture_width_ = bitmap.width;
    picture_height_ = bitmap.height;
    pixels_ = std::move(pixels);
  });
}

}  // namespace web

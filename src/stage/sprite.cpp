/*
 * Sprites enter their stage's list on construction and leave it on destruction, and the list's
 * order is the stacking order. Changes to place, visibility, order or picture pass through
 * Repaint, which invalidates what was covered before and after. Stage and sprite may be destroyed
 * in either order, so a sprite checks its stage pointer before using it.
 */
#include "stage/sprite.h"

#include <algorithm>
#include <utility>

#include "picture/picture_file.h"

namespace stage {

Stage::~Stage() {
  // Sprites that outlive the stage must not reach into its list from their destructors.
  for (Sprite* sprite : sprites_) sprite->stage_ = nullptr;
}

picture::Bitmap Stage::LoadPicture(const std::string& file_name) {
  return picture::LoadPictureFile(file_name);
}

Sprite::Sprite(Stage& stage, std::string name, int left, int top, int width, int height)
    : stage_(&stage),
      name_(std::move(name)),
      left_(left),
      top_(top),
      width_(width),
      height_(height) {
  stage_->sprites_.push_back(this);
}

Sprite::~Sprite() {
  if (stage_ == nullptr) return;
  if (const Rect drawn = DrawnRect(); !drawn.Empty()) stage_->Invalidate(drawn);
  std::erase(stage_->sprites_, this);
}

Rect Sprite::DrawnRect() const {
  if (!visible_ || picture_width_ == 0 || picture_height_ == 0) return {};
  // A 100-pixel-wide sprite with a 60-pixel-wide picture covers only 60.
  return {left_, top_, std::min(width_, picture_width_), std::min(height_, picture_height_)};
}

template <typename Change>
void Sprite::Repaint(Change change) {
  const Rect before = DrawnRect();
  change();
  if (stage_ == nullptr) return;
  const Rect after = DrawnRect();
  if (!before.Empty()) stage_->Invalidate(before);
  // An unchanged rectangle, as after a restack, is invalidated once.
  if (!after.Empty() && after != before) stage_->Invalidate(after);
}

void Sprite::SetLeft(int left) {
  if (left != left_) Repaint([&] { left_ = left; });
}

void Sprite::SetTop(int top) {
  if (top != top_) Repaint([&] { top_ = top; });
}

void Sprite::SetVisible(bool visible) {
  if (visible != visible_) Repaint([&] { visible_ = visible; });
}

void Sprite::BringToFront() {
  if (stage_ == nullptr || stage_->sprites_.back() == this) return;
  Repaint([&] {
    std::erase(stage_->sprites_, this);
    stage_->sprites_.push_back(this);
  });
}

void Sprite::LoadFromFile(const std::string& file_name) {
  // Loading finishes before SetPicture starts, so a throw leaves the old picture and its size
  // untouched.
  SetPicture(stage_ != nullptr ? stage_->LoadPicture(file_name)
                               : picture::LoadPictureFile(file_name));
}

void Sprite::SetPicture(picture::Bitmap bitmap) {
  Repaint([&] {
    picture_width_ = bitmap.width;
    picture_height_ = bitmap.height;
    KeepPicture(std::move(bitmap));
  });
}

}  // namespace stage

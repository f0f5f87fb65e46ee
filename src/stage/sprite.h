#pragma once

#include <string>
#include <vector>

#include "picture/bitmap.h"
#include "stage/rect.h"

namespace stage {

class Sprite;

// The window the sprites are drawn on: its sprites in stacking order, bottom
// first, and how a changed rectangle reaches its screen. A front-end's window
// derives from it and supplies Invalidate (and may read pictures otherwise).
class Stage {
 public:
  Stage() = default;
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  virtual ~Stage();

  const std::vector<Sprite*>& Sprites() const { return sprites_; }

  // Calls draw(sprite, part) for every sprite that draws something inside
  // `area`, bottom of the stacking order first; `part` is the window's
  // rectangle where it draws there, and the picture's pixel under part's
  // top-left is (part.left - sprite.Left(), part.top - sprite.Top()). Drawing
  // them in this order over the window's colour composes the window.
  template <typename Draw>
  void ForEachDrawn(const Rect& area, Draw draw) const;

  // Reads a picture file for a sprite's LoadFromFile; throws the loader's error.
  virtual picture::Bitmap LoadPicture(const std::string& file_name);

 protected:
  // Marks a rectangle of the window to be drawn again.
  virtual void Invalidate(const Rect& area) = 0;

 private:
  friend class Sprite;
  std::vector<Sprite*> sprites_;
};

// An image control: a place, a fixed size, a visibility, a picture and a place
// in its window's stacking order. The picture is drawn opaque at natural size
// from the sprite's top-left, clipped to the sprite's rectangle; a hidden
// sprite or an empty picture draws nothing. Every change invalidates only the
// rectangles it affects: where the sprite drew before and where it draws now.
// A front-end derives from it to keep the picture in the form it draws.
class Sprite {
 public:
  Sprite(Stage& stage, std::string name, int left, int top, int width, int height);
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  virtual ~Sprite();

  const std::string& Name() const { return name_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }

  void SetLeft(int left);
  void SetTop(int top);
  void SetVisible(bool visible);
  void Toggle() { SetVisible(!Visible()); }
  // Top of the window's stacking order; the others keep their order.
  void BringToFront();
  // Replaces the picture with the one in the named file; throws the loader's
  // error and leaves the picture as it was when the file cannot be read.
  void LoadFromFile(const std::string& file_name);
  void SetPicture(picture::Bitmap bitmap);

  int PictureWidth() const { return picture_width_; }
  int PictureHeight() const { return picture_height_; }
  // What the sprite covers on its window: empty when it draws nothing.
  Rect DrawnRect() const;

 private:
  friend class Stage;
  // Keeps the decoded pixels in the form the front-end draws, once per picture.
  virtual void KeepPicture(picture::Bitmap bitmap) = 0;
  template <typename Change>
  void Repaint(Change change);

  Stage* stage_;  // null once the window is gone
  std::string name_;
  int left_;
  int top_;
  int width_;
  int height_;
  bool visible_ = true;
  int picture_width_ = 0;
  int picture_height_ = 0;
};

template <typename Draw>
void Stage::ForEachDrawn(const Rect& area, Draw draw) const {
  for (const Sprite* sprite : sprites_) {
    const Rect part = sprite->DrawnRect().Intersected(area);
    if (!part.Empty()) draw(*sprite, part);
  }
}

}  // namespace stage

#pragma once

#include <string>

namespace stage {

// The operations the scene performs on an image control. The window's image
// controls implement them; tests use plain in-memory sprites.
class Sprite {
 public:
  virtual ~Sprite() = default;

  virtual const std::string& Name() const = 0;
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Visible() const = 0;

  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Top of the owner's stacking order of sprites; the others keep their order.
  virtual void BringToFront() = 0;
  // Replaces the picture with the one in the named file; throws the loader's
  // error and leaves the picture as it was when the file cannot be read.
  virtual void LoadFromFile(const std::string& file_name) = 0;

  void Toggle() { SetVisible(!Visible()); }
};

}  // namespace stage

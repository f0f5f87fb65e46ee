#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <string>

#include "picture/bitmap.h"
#include "stage/sprite.h"

namespace platform {

class Form;

// An image control: no window of its own, its form draws it. The picture is
// drawn opaque at natural size from the top-left corner, clipped to the
// control's rectangle; an empty picture or a hidden control draws nothing.
// Every change repaints only the rectangles it affects.
class ImageControl final : public stage::Sprite {
 public:
  ImageControl(Form& owner, std::string name, int left, int top, int width, int height);
  ~ImageControl() override;
  ImageControl(const ImageControl&) = delete;
  ImageControl& operator=(const ImageControl&) = delete;

  const std::string& Name() const override { return name_; }
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Visible() const override { return visible_; }
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetVisible(bool visible) override;
  void BringToFront() override;
  void LoadFromFile(const std::string& file_name) override;

  void SetPicture(picture::Bitmap bitmap);
  // What a screen reader says of the picture; a control without a name is
  // not shown to it.
  const QString& AccessibleName() const { return accessible_name_; }
  const QString& AccessibleDescription() const { return accessible_description_; }
  void SetAccessibleName(const QString& name) { accessible_name_ = name; }
  void SetAccessibleDescription(const QString& text) { accessible_description_ = text; }
  const QImage& Picture() const { return picture_; }
  // What the control covers on its form: empty when it draws nothing.
  QRect DrawnRect() const;

 private:
  friend class Form;
  template <typename Change>
  void Repaint(Change change);

  Form* owner_;
  std::string name_;
  int left_;
  int top_;
  int width_;
  int height_;
  bool visible_ = true;
  QImage picture_;
  QString accessible_name_;
  QString accessible_description_;
};

// Makes a decoded picture the image the window draws, once.
QImage ToImage(picture::Bitmap bitmap);

}  // namespace platform

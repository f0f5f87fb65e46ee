#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <string>

#include "picture/bitmap.h"
#include "stage/sprite.h"

namespace qt_platform {

class Form;

// An image control: no window of its own, its form draws it. It keeps its
// picture as the image the form draws, and what a screen reader says of it.
class ImageSprite final : public stage::Sprite {
 public:
  ImageSprite(Form& owner, std::string name, int left, int top, int width, int height);

  // What a screen reader says of the picture; a control without a name is
  // not shown to it.
  const QString& AccessibleName() const { return accessible_name_; }
  const QString& AccessibleDescription() const { return accessible_description_; }
  void SetAccessibleName(const QString& name) { accessible_name_ = name; }
  void SetAccessibleDescription(const QString& text) { accessible_description_ = text; }
  const QImage& Picture() const { return picture_; }

 private:
  void KeepPicture(picture::Bitmap bitmap) override;

  QImage picture_;
  QString accessible_name_;
  QString accessible_description_;
};

// A rectangle of the stage as Qt's.
inline QRect ToQRect(const stage::Rect& rect) {
  return {rect.left, rect.top, rect.width, rect.height};
}

// Makes a decoded picture the image the window draws, once.
QImage ToImage(picture::Bitmap bitmap);

}  // namespace qt_platform

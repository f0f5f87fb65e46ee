/*
 * Keeps a picture's place, visibility and pixels, and tells the owning form which areas to redraw.
 * Changes to what is drawn go through Repaint, which compares DrawnRect before and after. The form
 * holds a plain pointer to each control, added in the constructor and removed in the destructor.
 */
#include "image_control.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "form.h"
#include "picture/picture_file.h"

namespace platform {

// The decoded pixels, 0xFFRRGGBB, are already QImage's RGB32, the format the
// window's backing store has and so draws without converting. The image takes
// the pixels over rather than copying them (start-up row of bench/results.md).
QImage ToImage(picture::Bitmap bitmap) {
  if (bitmap.Empty()) return {};
  using Pixels = picture::PixelBuffer;
  // The vector moves to the heap to outlive this call; QImage's cleanup function deletes it when
  // the image data is released.
  auto* pixels = new Pixels(std::move(bitmap.pixels));
  return QImage(
      reinterpret_cast<uchar*>(pixels->data()), bitmap.width, bitmap.height,
      static_cast<qsizetype>(bitmap.width) * static_cast<qsizetype>(sizeof(std::uint32_t)),
      QImage::Format_RGB32, [](void* owned) { delete static_cast<Pixels*>(owned); }, pixels);
}

ImageControl::ImageControl(Form& owner, std::string name, int left, int top, int width, int height)
    : owner_(&owner),
      name_(std::move(name)),
      left_(left),
      top_(top),
      width_(width),
      height_(height) {
  owner_->AddGraphic(this);
}

ImageControl::~ImageControl() {
  // A form destroyed first has already set owner_ to null.
  if (owner_ != nullptr) {
    Repaint([] {});
    owner_->RemoveGraphic(this);
  }
}

// A 100 x 50 control with an 80 x 60 picture covers 80 x 50.
QRect ImageControl::DrawnRect() const {
  if (!visible_ || picture_.isNull()) return {};
  return {left_, top_, std::min(width_, picture_.width()), std::min(height_, picture_.height())};
}

// The old area must be measured before the change, or a moved control would leave its former image
// behind.
template <typename Change>
void ImageControl::Repaint(Change change) {
  const QRect before = DrawnRect();
  change();
  if (owner_ == nullptr) return;
  const QRect after = DrawnRect();
  if (!before.isEmpty()) owner_->update(before);
  if (!after.isEmpty() && after != before) owner_->update(after);
}

void ImageControl::SetLeft(int left) {
  if (left != left_) Repaint([&] { left_ = left; });
}

void ImageControl::SetTop(int top) {
  if (top != top_) Repaint([&] { top_ = top; });
}

void ImageControl::SetVisible(bool visible) {
  if (visible != visible_) Repaint([&] { visible_ = visible; });
}

void ImageControl::BringToFront() {
  // The constructor added this control, so the list isn't empty while there is an owner.
  if (owner_ == nullptr || owner_->Graphics().back() == this) return;
  Repaint([&] { owner_->BringGraphicToFront(this); });
}

void ImageControl::LoadFromFile(const std::string& file_name) {
  // If loading throws, SetPicture isn't reached and the old picture stays.
  SetPicture(picture::LoadPictureFile(file_name));
}

void ImageControl::SetPicture(picture::Bitmap bitmap) {
  QImage converted = ToImage(std::move(bitmap));
  Repaint([&] { picture_ = std::move(converted); });
}

}  // namespace platform

#include "image_sprite.h"

#include <cstdint>
#include <utility>

#include "form.h"

namespace qt_platform {

// The decoded pixels, 0xFFRRGGBB, are already QImage's RGB32, the format the
// window's backing store has and so draws without converting. The image takes
// the pixels over rather than copying them (start-up row of bench/results.md).
QImage ToImage(picture::Bitmap bitmap) {
  if (bitmap.Empty()) return {};
  using Pixels = picture::PixelBuffer;
  auto* pixels = new Pixels(std::move(bitmap.pixels));
  return QImage(
      reinterpret_cast<uchar*>(pixels->data()), bitmap.width, bitmap.height,
      static_cast<qsizetype>(bitmap.width) * static_cast<qsizetype>(sizeof(std::uint32_t)),
      QImage::Format_RGB32, [](void* owned) { delete static_cast<Pixels*>(owned); }, pixels);
}

ImageSprite::ImageSprite(Form& owner, std::string name, int left, int top, int width, int height)
    : stage::Sprite(owner, std::move(name), left, top, width, height) {}

void ImageSprite::KeepPicture(picture::Bitmap bitmap) {
  picture_ = ToImage(std::move(bitmap));
}

}  // namespace qt_platform

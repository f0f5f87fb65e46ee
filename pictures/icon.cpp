#include "drawing.h"
#include "figures.h"
#include "palette.h"

namespace pictures {

QImage PaintIcon(int size) {
  const bool bitmap = size == 32;
  QImage image(size, size, bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  image.fill(bitmap ? ink::kLeafDark : 0x00000000u);
  QPainter p(&image);
  Prepare(p);
  // At 32 pixels every pixel keeps one of the sixteen colours.
  p.setRenderHint(QPainter::Antialiasing, !bitmap);
  p.scale(size / 32.0, size / 32.0);
  if (!bitmap) {
    Ellipse(p, {16, 16}, 16, 16, ink::kGold);
    Ellipse(p, {16, 16}, 14.8, 14.8, ink::kLeafDark);
  }
  PaintCatFace(p, {16, 19.5}, 0.78);
  return image;
}

}  // namespace pictures

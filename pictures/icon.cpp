#include "drawing.h"
#include "figures.h"
#include "palette.h"

namespace pictures {

QImage PaintIcon(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(ink::kLeaf);
  QPainter p(&image);
  Prepare(p);
  p.setRenderHint(QPainter::Antialiasing, size > 32);
  p.scale(size / 32.0, size / 32.0);
  Ellipse(p, {16, 18}, 12, 10, ink::kCatFur);
  return image;
}

}  // namespace pictures

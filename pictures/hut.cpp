#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace pictures {

QImage PaintHut(const QImage& oak, Stride stride) {
  QImage image = Backdrop(oak, QRect(layout::kHutBox.topLeft(), layout::kHutSize));
  QPainter p(&image);
  Prepare(p);
  const qreal reach = stride == Stride::Open ? 16 : 6;
  p.fillRect(QRectF(22, 20, 54, 40), QColor::fromRgb(ink::kLog));
  Line(p, {38, 60}, {38 - reach, 90}, ink::kChickenLeg, 5);
  Line(p, {60, 60}, {60 + reach, 90}, ink::kChickenLeg, 5);
  return image;
}

}  // namespace pictures

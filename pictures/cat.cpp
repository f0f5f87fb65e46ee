#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace pictures {

QImage PaintSittingCat(const QImage& oak) {
  QImage image = Backdrop(oak, layout::kSittingCat);
  QPainter p(&image);
  Prepare(p);
  Ellipse(p, {48, 60}, 26, 30, ink::kCatFur);
  Ellipse(p, {48, 28}, 18, 16, ink::kCatFur);
  return image;
}

QImage PaintWalkingCat(const QImage& oak, Facing facing, Stride stride) {
  QImage image = Backdrop(oak, QRect(layout::kWalkBand.topLeft(), layout::kCatSize));
  QPainter p(&image);
  Prepare(p);
  const qreal head = facing == Facing::Right ? 75 : 22;
  const qreal reach = stride == Stride::Open ? 14 : 4;
  Ellipse(p, {48, 60}, 32, 16, ink::kCatFur);
  Ellipse(p, {head, 42}, 15, 14, ink::kCatFur);
  Line(p, {30, 70}, {30 - reach, 90}, ink::kCatStripe, 6);
  Line(p, {66, 70}, {66 + reach, 90}, ink::kCatStripe, 6);
  return image;
}

}  // namespace pictures

#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace pictures {

QImage PaintKnight(const QImage& oak) {
  const QRect place = layout::DesignRect(scene::SpriteId::solider4);
  QImage image = Backdrop(oak, QRect(place.topLeft(), layout::kKnightSize));
  QPainter p(&image);
  Prepare(p);
  Ellipse(p, {25, 20}, 10, 12, ink::kSteel);
  p.fillRect(QRectF(13, 32, 24, 40), QColor::fromRgb(ink::kMail));
  return image;
}

QImage PaintSeaUncle(const QImage& oak) {
  QImage image = Backdrop(oak, layout::kUncle);
  QPainter p(&image);
  Prepare(p);
  Ellipse(p, {25, 20}, 10, 12, ink::kSkin);
  p.fillRect(QRectF(13, 32, 24, 60), QColor::fromRgb(ink::kRobe));
  return image;
}

}  // namespace pictures

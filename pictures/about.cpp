#include "drawing.h"
#include "figures.h"
#include "palette.h"

namespace pictures {

QImage PaintAboutPicture() {
  QImage image(118, 93, QImage::Format_RGB32);
  image.fill(ink::kSkyLow);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  p.fillRect(QRect(0, 60, 118, 33), QColor::fromRgb(ink::kMeadow));
  p.fillRect(QRect(54, 30, 10, 40), QColor::fromRgb(ink::kBark));
  p.setBrush(QColor::fromRgb(ink::kLeaf));
  p.drawEllipse(QRect(24, 4, 70, 40));
  return image;
}

}  // namespace pictures

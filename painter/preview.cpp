/*
 * Composes a preview from a grey canvas, clipped sprite pictures and a last grey bar that covers
 * whatever lies under it.
 */
#include "preview.h"

#include <QPainter>

namespace painter {

QImage Compose(const PictureSet& pictures, const std::vector<Placed>& sprites) {
  QImage scene(1032, 705, QImage::Format_RGB32);
  scene.fill(0xFFF0F0F0);
  QPainter p(&scene);
  for (const Placed& s : sprites) {
    p.save();
    p.setClipRect(s.sprite);
    // A file name missing from the map makes at() throw std::out_of_range.
    p.drawImage(s.sprite.topLeft(), pictures.at(s.file));
    p.restore();
  }
  p.fillRect(QRect(168, 632, 609, 73), QColor(0xD4, 0xD0, 0xC8));
  return scene;
}

}  // namespace painter

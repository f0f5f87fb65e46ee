#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace pictures {

QImage PaintMermaid(const QImage& oak) {
  QImage image = Backdrop(oak, layout::kMermaid);
  QPainter p(&image);
  Prepare(p);
  Ellipse(p, {70, 40}, 12, 14, ink::kSkin);
  Ellipse(p, {70, 90}, 14, 36, ink::kTail);
  return image;
}

}  // namespace pictures

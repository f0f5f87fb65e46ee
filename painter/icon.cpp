#include "drawing.h"
#include "figures.h"
#include "palette.h"

namespace painter {
namespace {

// The icon is drawn for 32 pixels, where it keeps to kIconPalette, and scaled
// to every other size.
constexpr int kDesignSize = 32;
// Above 32 pixels: a gold ring round a leafy disc.
constexpr Oval kRing{{16, 16}, 16, 16};
constexpr Oval kDisc{{16, 16}, 14.8, 14.8};
constexpr QPointF kFaceCentre{16, 19.5};
constexpr qreal kFaceScale = 0.78;

}  // namespace

QImage PaintIcon(int size) {
  const bool bitmap = size == kDesignSize;
  QImage image(size, size, bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  image.fill(bitmap ? ink::kLeafDark : 0x00000000u);
  QPainter p(&image);
  Prepare(p);
  // At 32 pixels every pixel keeps one of the sixteen colours.
  p.setRenderHint(QPainter::Antialiasing, !bitmap);
  const qreal scale = size / static_cast<qreal>(kDesignSize);
  p.scale(scale, scale);
  if (!bitmap) {
    Ellipse(p, kRing, ink::kGold);
    Ellipse(p, kDisc, ink::kLeafDark);
  }
  PaintCatFace(p, kFaceCentre, kFaceScale);
  return image;
}

}  // namespace painter

/*
 * Paints two armoured figures standing in water. PaintKnight and PaintSeaUncle both keep an
 * untouched copy of the backdrop, draw the figure on a second image from the spear forward, and
 * finish with Waterline, which lays the backdrop over the lower part again. Waterline has to come
 * last, since anything painted after it would stand in front of the water. The helmet, spear and
 * mail helpers take colours or positions as arguments, so both figures share them.
 */
#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace pictures {
namespace {

// Lays the sea (the sprite's own backdrop) back over everything below a
// wavy waterline, with foam where the water meets the figure.
void Waterline(QPainter& p, const QImage& sea, qreal level, qreal from_x, qreal to_x) {
  // The water region begins and ends outside the image, so no strip of the figure stays uncovered
  // at the sides. A wave is 6 wide with its control point 3 up, which lifts the crest 1.5 above
  // level.
  QPainterPath water(QPointF(-1, level));
  for (qreal x = -1; x < sea.width() + 1; x += 6) {
    water.quadTo(QPointF(x + 3, level - 3), QPointF(x + 6, level));
  }
  water.lineTo(sea.width() + 1, sea.height() + 1);
  water.lineTo(-1, sea.height() + 1);
  water.closeSubpath();
  p.save();
  p.setClipPath(water);
  // The backdrop has the same size as the image and is drawn at the origin, so its pixels return
  // to their own places.
  p.drawImage(0, 0, sea);
  p.restore();
  QPainterPath foam(QPointF(from_x, level + 1));
  // Arcs that would pass to_x are left out: from 4 to 46 the foam ends at 44, because one more arc
  // would reach 49.
  for (qreal x = from_x; x + 5 <= to_x; x += 5)
    foam.quadTo(QPointF(x + 2.5, level - 2), QPointF(x + 5, level + 1));
  Stroke(p, foam, ink::kFoam, 2);
}

void PaintHelmet(QPainter& p, QPointF top, QRgb metal, QRgb shade) {
  QPainterPath helmet(top);
  helmet.cubicTo(top + QPointF(3, 6), top + QPointF(11, 9), top + QPointF(11, 18));
  helmet.lineTo(top + QPointF(-11, 18));
  helmet.cubicTo(top + QPointF(-11, 9), top + QPointF(-3, 6), top);
  FillOutlined(p, helmet, metal, ink::kOutline, 1.2);
  Stroke(p, SmoothOpen({top + QPointF(-1, 3), top + QPointF(-6, 10), top + QPointF(-7, 16)}),
         ink::kSteelLight, 1.6);
  Line(p, top + QPointF(0, 1), top + QPointF(0, 17), shade, 1);
  Ellipse(p, top, 1.6, 1.6, ink::kGold);
  // The band is 24 wide against the helmet's 22 and spans 16 to 19.5 below the top, so it hides
  // the helmet's lower edge at 18.
  p.fillRect(QRectF(top + QPointF(-12, 16), QSizeF(24, 3.5)), QColor::fromRgb(ink::kGold));
}

void PaintSpear(QPainter& p, qreal x, qreal top, qreal bottom) {
  Line(p, {x, top + 8}, {x, bottom}, ink::kOutline, 3);
  Line(p, {x, top + 8}, {x, bottom}, ink::kLogLight, 1.6);
  QPainterPath head(QPointF(x, top));
  head.lineTo(x + 3, top + 7);
  head.lineTo(x, top + 10);
  head.lineTo(x - 3, top + 7);
  head.closeSubpath();
  FillOutlined(p, head, ink::kSteelLight, ink::kOutline, 1);
}

// Mail: rows of small scales.
void PaintMail(QPainter& p, const QPainterPath& shape, QRgb base, QRgb ring) {
  FillOutlined(p, shape, base, ink::kOutline, 1.2);
  p.save();
  // The scales are laid on a grid over the whole bounding box, and the clip trims those that would
  // stick out of the shape.
  p.setClipPath(shape);
  const QRectF box = shape.boundingRect();
  for (qreal y = box.top() + 2; y < box.bottom(); y += 3.5) {
    // The parity of the truncated y picks the sideways shift: rows at 30, 33.5, 37 and 40.5 shift
    // by 0, 2, 2 and 0.
    const qreal shift = static_cast<int>(y) % 2 == 0 ? 0 : 2;
    for (qreal x = box.left() + shift; x < box.right(); x += 4) {
      QPainterPath scale(QPointF(x - 2, y));
      scale.quadTo(QPointF(x, y + 3), QPointF(x + 2, y));
      Stroke(p, scale, ring, 0.8);
    }
  }
  p.restore();
}

}  // namespace

QImage PaintKnight(const QImage& oak) {
  const QRect place = layout::DesignRect(scene::SpriteId::solider4);
  const QImage sea = Backdrop(oak, QRect(place.topLeft(), layout::kKnightSize));
  // The two images share pixels only until painting starts; the painter then detaches this one,
  // and sea keeps the clean backdrop for Waterline.
  QImage image = sea;
  QPainter p(&image);
  Prepare(p);
  // The shaft and the mail run down to y = 84, past the waterline at 80, so their lower ends are
  // hidden by the water.
  PaintSpear(p, 41, 2, 84);
  PaintMail(p, SmoothClosed({{25, 28}, {36, 31}, {39, 46}, {37, 84}, {13, 84}, {11, 46}, {14, 31}}),
            ink::kMail, ink::kSteelDark);
  p.fillRect(QRectF(12, 58, 26, 4), QColor::fromRgb(ink::kLogDark));
  Ellipse(p, {25, 60}, 2.2, 2.2, ink::kGold);
  // The right hand grips the spear.
  Ellipse(p, {40, 50}, 3.2, 3.2, ink::kOutline);
  Ellipse(p, {40, 50}, 2.2, 2.2, ink::kSkin);
  QPainterPath face;
  face.addEllipse(QPointF(25, 23), 7, 8);
  FillOutlined(p, face, ink::kSkin, ink::kOutline, 1.1);
  Fill(p, SmoothClosed({{19, 25}, {25, 27}, {31, 25}, {29, 32}, {25, 35}, {21, 32}}),
       ink::kLogDark);
  Ellipse(p, {22.5, 22}, 1, 1.2, ink::kOutline);
  Ellipse(p, {27.5, 22}, 1, 1.2, ink::kOutline);
  PaintHelmet(p, {25, 3}, ink::kSteel, ink::kSteelDark);
  // The nose guard follows the helmet so that it lies over the gold band.
  Line(p, {25, 19}, {25, 25}, ink::kSteelDark, 1.8);
  // A red almond shield on the left arm.
  QPainterPath shield(QPointF(12, 34));
  shield.cubicTo(QPointF(20, 33), QPointF(22, 38), QPointF(21.5, 48));
  shield.cubicTo(QPointF(20.5, 60), QPointF(15, 68), QPointF(12, 74));
  shield.cubicTo(QPointF(8, 68), QPointF(3.5, 60), QPointF(3.5, 48));
  shield.cubicTo(QPointF(3.5, 38), QPointF(4.5, 33), QPointF(12, 34));
  FillOutlined(p, shield, ink::kShield, ink::kOutline, 1.2);
  // Gold 0.9 wide on the same path as the 1.2 outline leaves a thin dark edge of 0.15 on both
  // sides.
  Stroke(p, shield, ink::kGold, 0.9);
  Ellipse(p, {12.5, 48}, 2.8, 2.8, ink::kGold);
  Waterline(p, sea, 80, 4, 46);
  return image;
}

QImage PaintSeaUncle(const QImage& oak) {
  const QImage shore = Backdrop(oak, layout::kUncle);
  QImage image = shore;
  QPainter p(&image);
  Prepare(p);
  PaintSpear(p, 42, 2, 106);
  // A long blue kaftan over scaled armour, and a white beard to the belt.
  PaintMail(p, SmoothClosed({{24, 30}, {36, 34}, {39, 60}, {40, 108}, {8, 108}, {9, 60}, {12, 34}}),
            ink::kRobe, ink::kShutter);
  PaintMail(p, SmoothClosed({{24, 33}, {31, 36}, {32, 70}, {24, 76}, {16, 70}, {17, 36}}),
            ink::kGold, ink::kGoldDark);
  Ellipse(p, {41, 54}, 3.3, 3.3, ink::kOutline);
  Ellipse(p, {41, 54}, 2.3, 2.3, ink::kSkin);
  QPainterPath face;
  face.addEllipse(QPointF(24, 24), 7, 8);
  FillOutlined(p, face, ink::kSkin, ink::kOutline, 1.1);
  const QPainterPath beard = SmoothClosed(
      {{16, 25}, {24, 29}, {32, 25}, {33, 40}, {28, 56}, {24, 62}, {20, 56}, {15, 40}});
  FillOutlined(p, beard, ink::kBeard, ink::kBeardShade, 1);
  for (const qreal x : {20.0, 24.0, 28.0}) {
    // The strands draw together towards x = 24 at the tip: starts at 20, 24 and 28 end at 21.6, 24
    // and 26.4.
    Stroke(p, SmoothOpen({{x, 33}, {x + 1, 44}, {x * 0.6 + 24 * 0.4, 56}}), ink::kBeardShade, 0.8);
  }
  Fill(p, SmoothClosed({{17, 27}, {24, 26}, {31, 27}, {28, 30}, {24, 29}, {20, 30}}), ink::kBeard);
  Line(p, {19.5, 21}, {23, 21.5}, ink::kBeard, 1.6);
  Line(p, {25, 21.5}, {28.5, 21}, ink::kBeard, 1.6);
  Ellipse(p, {21.5, 23}, 0.9, 1, ink::kOutline);
  Ellipse(p, {26.5, 23}, 0.9, 1, ink::kOutline);
  PaintHelmet(p, {24, 4}, ink::kGold, ink::kGoldDark);
  Waterline(p, shore, 104, 4, 36);
  return image;
}

}  // namespace pictures

/*
 * Paints the walking hut in sprite coordinates over a copy of the oak picture, so the result is a
 * full opaque rectangle of scene and hut together. PaintHut picks hip, knee and foot points from
 * the stride, then works from back to front: shadow, far leg, body, near leg. That order lets the
 * log wall hide the top of the far thigh while the near thigh stays in front of it.
 */
#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace pictures {
namespace {

struct Leg {
  QPointF hip, knee, foot;
};

// A chicken leg: a feathered thigh, a scaly shank and a three-toed foot.
void PaintLeg(QPainter& p, const Leg& leg, bool far) {
  const QRgb shank = far ? ink::kChickenLegDark : ink::kChickenLeg;
  // Both parts of the leg are stroked twice along one path, wide outline first. The narrower
  // colour leaves a rim of (11 - 8.5) / 2 = 1.25 pixels on the thigh and 1 pixel on the shank.
  Stroke(p, SmoothOpen({leg.hip, leg.knee}), ink::kOutline, 11);
  Stroke(p, SmoothOpen({leg.hip, leg.knee}), far ? ink::kThatchDark : ink::kThatch, 8.5);
  Stroke(p, SmoothOpen({leg.knee, leg.foot}), ink::kOutline, 5.5);
  Stroke(p, SmoothOpen({leg.knee, leg.foot}), shank, 3.5);
  for (const qreal t : {0.3, 0.55, 0.8}) {
    const QPointF at = leg.knee + (leg.foot - leg.knee) * t;
    Line(p, at + QPointF(-1.5, 0), at + QPointF(1.5, 0), ink::kChickenLegDark, 0.9);
  }
  for (const QPointF toe : {QPointF(-8, 1), QPointF(-4, 3), QPointF(6, 2)}) {
    Line(p, leg.foot, leg.foot + toe, ink::kOutline, 3.6);
    Line(p, leg.foot, leg.foot + toe, shank, 1.8);
  }
}

void PaintLogWall(QPainter& p, const QRectF& wall) {
  p.fillRect(wall, QColor::fromRgb(ink::kLog));
  // A log is 6 pixels high: a wall from 30 to 60 gets rows at 30, 36, 42, 48 and 54. The log ends
  // are centred on the wall's sides, so half of each juts out beyond the wall.
  for (qreal y = wall.top(); y < wall.bottom(); y += 6) {
    Line(p, {wall.left(), y + 5.5}, {wall.right(), y + 5.5}, ink::kLogDark, 1.2);
    Line(p, {wall.left() + 1, y + 1.5}, {wall.right() - 1, y + 1.5}, ink::kLogLight, 1);
    for (const qreal x : {wall.left(), wall.right()}) {
      QPainterPath end;
      end.addEllipse(QPointF(x, y + 3), 3.2, 3);
      FillOutlined(p, end, ink::kLogLight, ink::kLogDark, 1);
    }
  }
}

void PaintHutBody(QPainter& p) {
  const QRectF wall(20, 30, 58, 30);
  PaintLogWall(p, wall);
  QPainterPath frame;
  frame.addRect(wall);
  Stroke(p, frame, ink::kOutline, 1.2);
  // A small window with carved shutters.
  p.fillRect(QRectF(40, 37, 16, 14), QColor::fromRgb(ink::kOutline));
  p.fillRect(QRectF(42, 39, 12, 10), QColor::fromRgb(ink::kWindow));
  Line(p, {48, 39}, {48, 49}, ink::kLogDark, 1.2);
  Line(p, {42, 44}, {54, 44}, ink::kLogDark, 1.2);
  for (const qreal x : {33.0, 57.0}) {
    QPainterPath shutter;
    shutter.addRect(QRectF(x, 37, 6, 14));
    FillOutlined(p, shutter, ink::kShutter, ink::kOutline, 1);
  }
  QPainterPath sill(QPointF(36, 52));
  sill.lineTo(60, 52);
  sill.lineTo(56, 56);
  sill.lineTo(40, 56);
  sill.closeSubpath();
  FillOutlined(p, sill, ink::kLogLight, ink::kOutline, 1);
  // A steep roof of boards with a carved ridge.
  QPainterPath roof(QPointF(12, 33));
  roof.lineTo(49, 6);
  roof.lineTo(86, 33);
  roof.lineTo(80, 35);
  roof.lineTo(49, 13);
  roof.lineTo(18, 35);
  roof.closeSubpath();
  QPainterPath gable(QPointF(22, 31));
  gable.lineTo(49, 12);
  gable.lineTo(76, 31);
  gable.closeSubpath();
  FillOutlined(p, gable, ink::kThatch, ink::kOutline, 1.2);
  // The lines start 6 apart, from x = 30 to x = 66, and meet just below the gable's peak at (49,
  // 12).
  for (qreal x = 30; x < 72; x += 6) Line(p, {x, 31}, {49, 13}, ink::kThatchDark, 0.9);
  Ellipse(p, {49, 24}, 3, 3, ink::kOutline);
  Ellipse(p, {49, 24}, 2, 2, ink::kWindow);
  // The roof is a band open underneath; drawn after the gable, it covers the gable's sloping
  // edges.
  FillOutlined(p, roof, ink::kShutter, ink::kOutline, 1.2);
  QPainterPath cock(QPointF(46, 8));
  cock.quadTo(QPointF(47, 0), QPointF(53, 2));
  cock.quadTo(QPointF(51, 5), QPointF(52, 8));
  cock.closeSubpath();
  FillOutlined(p, cock, ink::kLogLight, ink::kOutline, 1);
}

}  // namespace

QImage PaintHut(const QImage& oak, Stride stride) {
  QImage image = Backdrop(oak, QRect(layout::kHutBox.topLeft(), layout::kHutSize));
  QPainter p(&image);
  Prepare(p);
  Ellipse(p, {49, 92}, 30, 3.5, ink::kGrassDark);
  // Open: a long stride; closed: one foot planted, the other lifted.
  const Leg far = stride == Stride::Open ? Leg{{58, 60}, {66, 72}, {74, 90}}
                                         : Leg{{58, 60}, {64, 72}, {56, 83}};
  // Hips lie at y = 60, the wall's lower edge. Planted feet reach y = 90, within the shadow, while
  // the lifted far foot stops at 83.
  const Leg near = stride == Stride::Open ? Leg{{40, 60}, {30, 72}, {26, 90}}
                                          : Leg{{40, 60}, {42, 73}, {44, 90}};
  PaintLeg(p, far, true);
  PaintHutBody(p);
  PaintLeg(p, near, false);
  return image;
}

}  // namespace pictures

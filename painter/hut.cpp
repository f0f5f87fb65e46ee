#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace painter {
namespace {

// The hut on chicken legs, in the pixels of its layout::kHutSize picture.

struct Leg {
  QPointF hip, knee, foot;
};
struct Stance {
  Leg far, near;
};
// Open: a long stride; closed: one foot planted, the other lifted.
constexpr Stance kOpenStance{{{58, 60}, {66, 72}, {74, 90}}, {{40, 60}, {30, 72}, {26, 90}}};
constexpr Stance kClosedStance{{{58, 60}, {64, 72}, {56, 83}}, {{40, 60}, {42, 73}, {44, 90}}};
constexpr Oval kHutShadow{{49, 92}, 30, 3.5};
// Where the scales cross the shank, as fractions of it from the knee down.
constexpr qreal kLegScales[] = {0.3, 0.55, 0.8};
constexpr QLineF kLegScale{-1.5, 0, 1.5, 0};
constexpr QPointF kToes[] = {{-8, 1}, {-4, 3}, {6, 2}};

constexpr QRectF kWall{20, 30, 58, 30};
// Each log, from its top at the wall's edge: the seam under it, its lit
// upper edge (inset a pixel at each end) and its cut end.
constexpr qreal kLogHeight = 6;
constexpr qreal kLogSeamBelowTop = 5.5;
constexpr qreal kLogGleamBelowTop = 1.5;
constexpr Oval kLogEnd{{0, 3}, 3.2, 3};
constexpr QRectF kWindowFrame{40, 37, 16, 14};
constexpr QRectF kWindowPane{42, 39, 12, 10};
constexpr QLineF kWindowBars[] = {{48, 39, 48, 49}, {42, 44, 54, 44}};
constexpr QRectF kShutters[] = {{33, 37, 6, 14}, {57, 37, 6, 14}};
constexpr QPointF kSill[] = {{36, 52}, {60, 52}, {56, 56}, {40, 56}};
// A steep roof of boards with a carved ridge.
constexpr QPointF kRoof[] = {{12, 33}, {49, 6}, {86, 33}, {80, 35}, {49, 13}, {18, 35}};
constexpr QPointF kGable[] = {{22, 31}, {49, 12}, {76, 31}};
constexpr qreal kGableBoardFeet[] = {30, 36, 42, 48, 54, 60, 66};
constexpr qreal kGableFoot = 31;
constexpr QPointF kGablePeak{49, 13};
constexpr Oval kGableWindowFrame{{49, 24}, 3, 3};
constexpr Oval kGableWindow{{49, 24}, 2, 2};
// The cockerel on the ridge: a start, then control point and end of each curve.
constexpr QPointF kRidgeCock[] = {{46, 8}, {47, 0}, {53, 2}, {51, 5}, {52, 8}};

// A chicken leg: a feathered thigh, a scaly shank and a three-toed foot.
void PaintLeg(QPainter& p, const Leg& leg, bool far) {
  const QRgb shank = far ? ink::kChickenLegDark : ink::kChickenLeg;
  Stroke(p, SmoothOpen({leg.hip, leg.knee}), ink::kOutline, 11);
  Stroke(p, SmoothOpen({leg.hip, leg.knee}), far ? ink::kThatchDark : ink::kThatch, 8.5);
  Stroke(p, SmoothOpen({leg.knee, leg.foot}), ink::kOutline, 5.5);
  Stroke(p, SmoothOpen({leg.knee, leg.foot}), shank, 3.5);
  for (const qreal t : kLegScales) {
    const QPointF at = leg.knee + (leg.foot - leg.knee) * t;
    Line(p, kLegScale.translated(at), ink::kChickenLegDark, 0.9);
  }
  for (const QPointF toe : kToes) {
    Line(p, leg.foot, leg.foot + toe, ink::kOutline, 3.6);
    Line(p, leg.foot, leg.foot + toe, shank, 1.8);
  }
}

void PaintLogWall(QPainter& p, const QRectF& wall) {
  p.fillRect(wall, QColor::fromRgb(ink::kLog));
  for (qreal y = wall.top(); y < wall.bottom(); y += kLogHeight) {
    Line(p, {wall.left(), y + kLogSeamBelowTop}, {wall.right(), y + kLogSeamBelowTop},
         ink::kLogDark, 1.2);
    Line(p, {wall.left() + 1, y + kLogGleamBelowTop}, {wall.right() - 1, y + kLogGleamBelowTop},
         ink::kLogLight, 1);
    for (const qreal x : {wall.left(), wall.right()}) {
      FillOutlined(p, OvalPath(Placed(kLogEnd, {x, y})), ink::kLogLight, ink::kLogDark, 1);
    }
  }
}

void PaintHutBody(QPainter& p) {
  PaintLogWall(p, kWall);
  QPainterPath frame;
  frame.addRect(kWall);
  Stroke(p, frame, ink::kOutline, 1.2);
  // A small window with carved shutters.
  p.fillRect(kWindowFrame, QColor::fromRgb(ink::kOutline));
  p.fillRect(kWindowPane, QColor::fromRgb(ink::kWindow));
  for (const QLineF& bar : kWindowBars) Line(p, bar, ink::kLogDark, 1.2);
  for (const QRectF& shutter_rect : kShutters) {
    QPainterPath shutter;
    shutter.addRect(shutter_rect);
    FillOutlined(p, shutter, ink::kShutter, ink::kOutline, 1);
  }
  FillOutlined(p, Polygon(kSill), ink::kLogLight, ink::kOutline, 1);
  FillOutlined(p, Polygon(kGable), ink::kThatch, ink::kOutline, 1.2);
  for (const qreal x : kGableBoardFeet) Line(p, {x, kGableFoot}, kGablePeak, ink::kThatchDark, 0.9);
  Ellipse(p, kGableWindowFrame, ink::kOutline);
  Ellipse(p, kGableWindow, ink::kWindow);
  FillOutlined(p, Polygon(kRoof), ink::kShutter, ink::kOutline, 1.2);
  QPainterPath cock(kRidgeCock[0]);
  cock.quadTo(kRidgeCock[1], kRidgeCock[2]);
  cock.quadTo(kRidgeCock[3], kRidgeCock[4]);
  cock.closeSubpath();
  FillOutlined(p, cock, ink::kLogLight, ink::kOutline, 1);
}

}  // namespace

QImage PaintHut(const QImage& oak, Stride stride) {
  QImage image = Backdrop(oak, QRect(layout::kHutBox.topLeft(), layout::kHutSize));
  QPainter p(&image);
  Prepare(p);
  Ellipse(p, kHutShadow, ink::kGrassDark);
  const Stance& stance = stride == Stride::Open ? kOpenStance : kClosedStance;
  PaintLeg(p, stance.far, true);
  PaintHutBody(p);
  PaintLeg(p, stance.near, false);
  return image;
}

}  // namespace painter

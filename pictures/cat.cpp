/*
 * Draws the cat sprites, one sitting and one walking, each on a backdrop made from the oak
 * picture. Both painters work from back to front in the frame's own pixels, so the order of calls
 * decides which part hides which. They share the fur, limb and face helpers, and the face comes
 * last, over the body.
 */
#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace pictures {
namespace {

constexpr qreal kOutlineWidth = 1.6;

void Fur(QPainter& p, const QPainterPath& shape) {
  FillOutlined(p, shape, ink::kCatFur, ink::kOutline, kOutlineWidth);
}

// A leg or tail: a thick rounded stroke with an outline.
void Limb(QPainter& p, const QPainterPath& spine, qreal width, QRgb colour) {
  // The wider stroke goes first and the coloured one covers its middle. A width of 7 gives an
  // outline stroke of 10.2, leaving 1.6 showing on each side.
  Stroke(p, spine, ink::kOutline, width + 2 * kOutlineWidth);
  Stroke(p, spine, colour, width);
}

void Ear(QPainter& p, QPointF base_a, QPointF tip, QPointF base_b) {
  QPainterPath ear(base_a);
  // The bends are fixed pixel offsets from each edge's midpoint, so they do not shrink with the
  // face's scale.
  ear.quadTo((base_a + tip) / 2 + QPointF(-1, -2), tip);
  ear.quadTo((tip + base_b) / 2 + QPointF(1, -1), base_b);
  ear.closeSubpath();
  Fur(p, ear);
  // The weights of each inner corner add up to 1, here 0.7 + 0.1 + 0.2. That keeps the pink patch
  // inside the ear wherever the face stands; another sum would make it drift with the position.
  QPainterPath inner(base_a * 0.7 + base_b * 0.1 + tip * 0.2);
  inner.lineTo(tip * 0.75 + (base_a + base_b) * 0.125);
  inner.lineTo(base_b * 0.7 + base_a * 0.1 + tip * 0.2);
  inner.closeSubpath();
  Fill(p, inner, ink::kCatNose);
}

void Eye(QPainter& p, QPointF at, qreal r) {
  // The rim is 0.8 pixels at any size: r = 3.6 gives a dark oval of 4.4 by 4.76 under a green one
  // of 3.6 by 3.96.
  Ellipse(p, at, r + 0.8, r * 1.1 + 0.8, ink::kOutline);
  Ellipse(p, at, r, r * 1.1, ink::kCatEye);
  Ellipse(p, at, r * 0.35, r * 0.9, ink::kPupil);
  Ellipse(p, at + QPointF(-r * 0.35, -r * 0.45), r * 0.28, r * 0.28, ink::kWhite);
}

}  // namespace

void PaintCatFace(QPainter& p, QPointF at, qreal s) {
  // Offsets are multiplied by s before `at` is added, so the face scales about its own middle. The
  // ears precede the head, which then covers their bases.
  Ear(p, at + QPointF(-16, -6) * s, at + QPointF(-14, -22) * s, at + QPointF(-3, -13) * s);
  Ear(p, at + QPointF(16, -6) * s, at + QPointF(14, -22) * s, at + QPointF(3, -13) * s);
  Fur(p, SmoothClosed({at + QPointF(0, -14) * s, at + QPointF(13, -10) * s, at + QPointF(19, 2) * s,
                       at + QPointF(12, 12) * s, at + QPointF(0, 14) * s, at + QPointF(-12, 12) * s,
                       at + QPointF(-19, 2) * s, at + QPointF(-13, -10) * s}));
  for (const qreal dx : {-4.0, 0.0, 4.0}) {
    Line(p, at + QPointF(dx, -13) * s, at + QPointF(dx * 0.8, -7) * s, ink::kCatStripe, 1.6 * s);
  }
  Ellipse(p, at + QPointF(0, 7) * s, 7.5 * s, 5 * s, ink::kCatLight);
  Eye(p, at + QPointF(-7, -1) * s, 3.6 * s);
  Eye(p, at + QPointF(7, -1) * s, 3.6 * s);
  QPainterPath nose(at + QPointF(-2.4, 3.5) * s);
  nose.lineTo(at + QPointF(2.4, 3.5) * s);
  nose.lineTo(at + QPointF(0, 6) * s);
  nose.closeSubpath();
  Fill(p, nose, ink::kCatNose);
  Stroke(p, SmoothOpen({at + QPointF(-3.5, 8.5) * s, at + QPointF(0, 7.5) * s}), ink::kOutline, s);
  Stroke(p, SmoothOpen({at + QPointF(0, 7.5) * s, at + QPointF(3.5, 8.5) * s}), ink::kOutline, s);
  for (const qreal side : {-1.0, 1.0}) {
    for (const qreal dy : {-1.5, 1.5}) {
      // The whiskers of a side fan outwards. At scale 1 they start at 5.25 and 6.75 below the
      // middle and end at 0.25 and 7.75.
      Line(p, at + QPointF(side * 6, 6 + dy * 0.5) * s, at + QPointF(side * 21, 4 + dy * 2.5) * s,
           ink::kCatLight, 0.8 * s);
    }
  }
}

QImage PaintSittingCat(const QImage& oak) {
  QImage image = Backdrop(oak, layout::kSittingCat);
  QPainter p(&image);
  Prepare(p);
  Ellipse(p, {50, 88}, 34, 4.5, ink::kPathShade);
  // The cat sits on a coil of the chain.
  ChainAlong(p, SmoothOpen({{14, 84}, {30, 88}, {50, 89}, {70, 88}, {86, 84}}), 8);
  // The tail is drawn before the body, which hides its root at x = 64.
  Limb(p, SmoothOpen({{64, 84}, {80, 84}, {86, 76}, {82, 66}, {76, 62}}), 7, ink::kCatFur);
  for (const qreal y : {74.0, 81.0}) Line(p, {83, y}, {88, y - 1}, ink::kCatStripe, 2);
  Fur(p, SmoothClosed({{48, 36},
                       {62, 42},
                       {70, 58},
                       {73, 76},
                       {66, 87},
                       {48, 89},
                       {30, 87},
                       {23, 76},
                       {26, 58},
                       {34, 42}}));
  for (const qreal side : {-1.0, 1.0}) {
    for (const qreal y : {56.0, 64.0, 72.0}) {
      // Mirrored about x = 48, the body's middle: the stripes start at 24 and 72 and run inwards
      // to 32 and 64.
      Stroke(p, SmoothOpen({{48 + side * 24, y}, {48 + side * 19, y + 2}, {48 + side * 16, y + 6}}),
             ink::kCatStripe, 2.2);
    }
  }
  Fill(p, SmoothClosed({{48, 44}, {56, 52}, {57, 70}, {48, 78}, {39, 70}, {40, 52}}),
       ink::kCatLight);
  for (const qreal x : {39.0, 57.0}) {
    QPainterPath paw;
    paw.addEllipse(QPointF(x, 86), 7, 4.2);
    FillOutlined(p, paw, ink::kCatLight, ink::kOutline, 1.2);
    Line(p, {x - 2, 84.5}, {x - 2, 88}, ink::kCatStripe, 0.8);
    Line(p, {x + 2, 84.5}, {x + 2, 88}, ink::kCatStripe, 0.8);
  }
  PaintCatFace(p, {48, 28}, 1.0);
  return image;
}

QImage PaintWalkingCat(const QImage& oak, Facing facing, Stride stride) {
  QImage image = Backdrop(oak, QRect(layout::kWalkBand.topLeft(), layout::kCatSize));
  {
    // The inner block ends this painter before the image is mirrored or returned.
    QPainter p(&image);
    Prepare(p);
    const bool open = stride == Stride::Open;
    Ellipse(p, {48, 88}, 34, 4, ink::kPathShade);
    // Far legs first, a little darker; near legs over the body.
    const qreal swing = open ? 9 : 2;
    Limb(p, SmoothOpen({{28, 64}, {26 - swing, 78}, {24 - swing * 1.4, 87}}), 5.5, ink::kCatStripe);
    Limb(p, SmoothOpen({{64, 64}, {66 + swing, 77}, {67 + swing * 1.2, 87}}), 5.5, ink::kCatStripe);
    // The list type is spelled out because a bare braced list cannot be an operand of ?:.
    Limb(p,
         SmoothOpen(open ? std::initializer_list<QPointF>{{18, 54}, {9, 40}, {10, 24}, {17, 16}}
                         : std::initializer_list<QPointF>{{18, 54}, {10, 44}, {9, 28}, {14, 18}}),
         6, ink::kCatFur);
    Fur(p, SmoothClosed(
               {{20, 50}, {40, 46}, {62, 47}, {74, 54}, {72, 68}, {50, 72}, {26, 70}, {16, 62}}));
    for (const qreal x : {30.0, 40.0, 50.0, 60.0}) {
      Stroke(p, SmoothOpen({{x, 48}, {x + 2, 55}, {x, 61}}), ink::kCatStripe, 2.4);
    }
    Fill(p, SmoothClosed({{34, 66}, {50, 68}, {64, 64}, {52, 71}, {36, 71}}), ink::kCatLight);
    Limb(p, SmoothOpen({{30, 64}, {30 + swing, 78}, {31 + swing * 1.3, 87}}), 6, ink::kCatFur);
    Limb(p, SmoothOpen({{64, 63}, {64 - swing, 77}, {62 - swing * 1.3, 87}}), 6, ink::kCatFur);
    // These repeat the near legs' end points, so a change to either formula must be made in both
    // or the paws come off the legs.
    for (const qreal x : {31 + swing * 1.3, 62 - swing * 1.3}) {
      Ellipse(p, {x + 2, 88}, 4.5, 2.6, ink::kOutline);
      Ellipse(p, {x + 2, 87.6}, 3.4, 1.8, ink::kCatLight);
    }
    // At 0.78 the whiskers reach about x = 92.4, still inside the 97-pixel frame.
    PaintCatFace(p, {76, 44}, 0.78);
  }
  // The flip turns the backdrop too. It still matches the path because PaintPath gives each row of
  // the band a single colour.
  return facing == Facing::Right ? image : image.mirrored(true, false);
}

}  // namespace pictures

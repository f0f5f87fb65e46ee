/*
 * Paints the cat, sitting or walking, over a piece of the oak picture taken with Backdrop. The
 * tables hold its shapes as points, which the painting functions smooth into curves and lay down
 * from back to front, so that later parts cover the joins of earlier ones. Both pictures finish
 * with PaintCatFace, whose shapes are measured from the face's centre and scaled to fit; the
 * bodies are in the picture's own pixels. The walking cat is drawn facing right and mirrored when
 * it faces left.
 */
#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace painter {
namespace {

// The cat's face, in units of its scale from the face's centre.
struct Ear {
  QPointF base_a, tip, base_b;
};
// Outer base, tip, inner base; the second ear is the first with x negated.
constexpr Ear kEars[] = {{{-16, -6}, {-14, -22}, {-3, -13}}, {{16, -6}, {14, -22}, {3, -13}}};
// In order round the head, as the curve joins neighbours and closes from last to first.
constexpr QPointF kHead[] = {{0, -14}, {13, -10}, {19, 2},  {12, 12},
                             {0, 14},  {-12, 12}, {-19, 2}, {-13, -10}};
constexpr QLineF kForeheadStripes[] = {{-4, -13, -3.2, -7}, {0, -13, 0, -7}, {4, -13, 3.2, -7}};
constexpr Oval kMuzzle{{0, 7}, 7.5, 5};
constexpr QPointF kEyes[] = {{-7, -1}, {7, -1}};
constexpr qreal kEyeRadius = 3.6;
// An eye in units of its radius: the iris, its dark rim's width, the slit
// pupil and a glint of light.
constexpr Oval kIris{{0, 0}, 1, 1.1};
constexpr qreal kEyeRim = 0.8;
constexpr Oval kSlitPupil{{0, 0}, 0.35, 0.9};
constexpr Oval kGlint{{-0.35, -0.45}, 0.28, 0.28};
constexpr QPointF kNose[] = {{-2.4, 3.5}, {2.4, 3.5}, {0, 6}};
constexpr QPointF kMouthHalves[][2] = {{{-3.5, 8.5}, {0, 7.5}}, {{0, 7.5}, {3.5, 8.5}}};
// From 6 to 21 units out, past the head's 19, so the ends show beyond the face.
constexpr QLineF kWhiskers[] = {
    {-6, 5.25, -21, 0.25}, {-6, 6.75, -21, 7.75}, {6, 5.25, 21, 0.25}, {6, 6.75, 21, 7.75}};

// The sitting cat, in the pixels of its layout::kSittingCat picture.
constexpr Oval kSittingShadow{{50, 88}, 34, 4.5};
// The cat sits on a coil of the chain.
constexpr QPointF kChainCoil[] = {{14, 84}, {30, 88}, {50, 89}, {70, 88}, {86, 84}};
constexpr QPointF kSittingTail[] = {{64, 84}, {80, 84}, {86, 76}, {82, 66}, {76, 62}};
constexpr QLineF kSittingTailStripes[] = {{83, 74, 88, 73}, {83, 81, 88, 80}};
// Body, flank stripes, chest and front paws are symmetric about x = 48, which is the face's x too:
// 24 and 72 are the two sides of one pair of stripes.
constexpr QPointF kSittingBody[] = {{48, 36}, {62, 42}, {70, 58}, {73, 76}, {66, 87},
                                    {48, 89}, {30, 87}, {23, 76}, {26, 58}, {34, 42}};
constexpr QPointF kFlankStripes[][3] = {
    {{24, 56}, {29, 58}, {32, 62}}, {{24, 64}, {29, 66}, {32, 70}}, {{24, 72}, {29, 74}, {32, 78}},
    {{72, 56}, {67, 58}, {64, 62}}, {{72, 64}, {67, 66}, {64, 70}}, {{72, 72}, {67, 74}, {64, 78}}};
constexpr QPointF kSittingChest[] = {{48, 44}, {56, 52}, {57, 70}, {48, 78}, {39, 70}, {40, 52}};
constexpr Oval kFrontPaws[] = {{{39, 86}, 7, 4.2}, {{57, 86}, 7, 4.2}};
// The toes, from the centre of a front paw.
constexpr QLineF kPawToes[] = {{-2, -1.5, -2, 2}, {2, -1.5, 2, 2}};
constexpr QPointF kSittingFace{48, 28};

// The walking cat facing right, in the pixels of its layout::kCatSize picture.
struct Gait {
  QPointF far_hind[3], far_fore[3], tail[4], near_hind[3], near_fore[3];
};
constexpr Gait kOpenGait{{{28, 64}, {17, 78}, {11.4, 87}},
                         {{64, 64}, {75, 77}, {77.8, 87}},
                         {{18, 54}, {9, 40}, {10, 24}, {17, 16}},
                         {{30, 64}, {39, 78}, {42.7, 87}},
                         {{64, 63}, {55, 77}, {50.3, 87}}};
constexpr Gait kClosedGait{{{28, 64}, {24, 78}, {21.2, 87}},
                           {{64, 64}, {68, 77}, {69.4, 87}},
                           {{18, 54}, {10, 44}, {9, 28}, {14, 18}},
                           {{30, 64}, {32, 78}, {33.6, 87}},
                           {{64, 63}, {62, 77}, {59.4, 87}}};
constexpr Oval kWalkingShadow{{48, 88}, 34, 4};
constexpr QPointF kWalkingBody[] = {{20, 50}, {40, 46}, {62, 47}, {74, 54},
                                    {72, 68}, {50, 72}, {26, 70}, {16, 62}};
constexpr QPointF kBackStripes[][3] = {{{30, 48}, {32, 55}, {30, 61}},
                                       {{40, 48}, {42, 55}, {40, 61}},
                                       {{50, 48}, {52, 55}, {50, 61}},
                                       {{60, 48}, {62, 55}, {60, 61}}};
constexpr QPointF kBelly[] = {{34, 66}, {50, 68}, {64, 64}, {52, 71}, {36, 71}};
// A near paw's sole and its light pad, from the foot of its leg.
constexpr Oval kPawSole{{2, 1}, 4.5, 2.6};
// Smaller and higher than the sole, which shows as a dark rim: 1.2 pixels below, 0.4 above.
constexpr Oval kPawPad{{2, 0.6}, 3.4, 1.8};
constexpr QPointF kWalkingFace{76, 44};
constexpr qreal kWalkingFaceScale = 0.78;

// In pixels and not scaled, so the smaller walking face has as thick an outline as the sitting
// one.
constexpr qreal kOutlineWidth = 1.6;

void Fur(QPainter& p, const QPainterPath& shape) {
  FillOutlined(p, shape, ink::kCatFur, ink::kOutline, kOutlineWidth);
}

// A leg or tail: a thick rounded stroke with an outline.
void Limb(QPainter& p, const QPainterPath& spine, qreal width, QRgb colour) {
  // Twice the outline, as it shows on both sides: a tail 7 wide is first stroked 10.2 wide.
  Stroke(p, spine, ink::kOutline, width + 2 * kOutlineWidth);
  Stroke(p, spine, colour, width);
}

void PaintEar(QPainter& p, QPointF base_a, QPointF tip, QPointF base_b) {
  QPainterPath ear(base_a);
  ear.quadTo((base_a + tip) / 2 + QPointF(-1, -2), tip);
  ear.quadTo((tip + base_b) / 2 + QPointF(1, -1), base_b);
  ear.closeSubpath();
  Fur(p, ear);
  // The weights of each corner add up to 1, so the inner ear keeps its place inside the ear
  // wherever the face is. With the face at (0, 0) and scale 1, the left ear's first corner is
  // (-14.3, -9.9).
  QPainterPath inner(base_a * 0.7 + base_b * 0.1 + tip * 0.2);
  inner.lineTo(tip * 0.75 + (base_a + base_b) * 0.125);
  inner.lineTo(base_b * 0.7 + base_a * 0.1 + tip * 0.2);
  inner.closeSubpath();
  Fill(p, inner, ink::kCatNose);
}

void PaintEye(QPainter& p, QPointF at, qreal r) {
  const Oval iris = Placed(kIris, at, r);
  // The rim is added after scaling and stays 0.8 pixels wide: at scale 1 the iris has radii 3.6
  // and 3.96, and this ellipse 4.4 and 4.76.
  Ellipse(p, at, iris.rx + kEyeRim, iris.ry + kEyeRim, ink::kOutline);
  Ellipse(p, iris, ink::kCatEye);
  Ellipse(p, Placed(kSlitPupil, at, r), ink::kPupil);
  Ellipse(p, Placed(kGlint, at, r), ink::kWhite);
}

}  // namespace

// Ears come first so that the head covers their bases, the muzzle comes before the nose and mouth
// on it, and the whiskers go last, across the rest.
void PaintCatFace(QPainter& p, QPointF at, qreal s) {
  for (const Ear& ear : kEars) {
    PaintEar(p, at + ear.base_a * s, at + ear.tip * s, at + ear.base_b * s);
  }
  Fur(p, SmoothClosed(Placed(kHead, at, s)));
  for (const QLineF& stripe : kForeheadStripes) {
    Line(p, at + stripe.p1() * s, at + stripe.p2() * s, ink::kCatStripe, 1.6 * s);
  }
  Ellipse(p, Placed(kMuzzle, at, s), ink::kCatLight);
  for (const QPointF& eye : kEyes) PaintEye(p, at + eye * s, kEyeRadius * s);
  Fill(p, Polygon(Placed(kNose, at, s)), ink::kCatNose);
  for (const auto& half : kMouthHalves) {
    Stroke(p, SmoothOpen(Placed(half, at, s)), ink::kOutline, s);
  }
  for (const QLineF& whisker : kWhiskers) {
    Line(p, at + whisker.p1() * s, at + whisker.p2() * s, ink::kCatLight, 0.8 * s);
  }
}

QImage PaintSittingCat(const QImage& oak) {
  QImage image = Backdrop(oak, layout::kSittingCat);
  QPainter p(&image);
  Prepare(p);
  Ellipse(p, kSittingShadow, ink::kPathShade);
  ChainAlong(p, SmoothOpen(kChainCoil), 8);
  Limb(p, SmoothOpen(kSittingTail), 7, ink::kCatFur);
  for (const QLineF& stripe : kSittingTailStripes) Line(p, stripe, ink::kCatStripe, 2);
  Fur(p, SmoothClosed(kSittingBody));
  for (const auto& stripe : kFlankStripes) Stroke(p, SmoothOpen(stripe), ink::kCatStripe, 2.2);
  Fill(p, SmoothClosed(kSittingChest), ink::kCatLight);
  for (const Oval& paw : kFrontPaws) {
    FillOutlined(p, OvalPath(paw), ink::kCatLight, ink::kOutline, 1.2);
    // The paw at (39, 86) gets its first toe from (37, 84.5) to (37, 88).
    for (const QLineF& toe : kPawToes) Line(p, toe.translated(paw.centre), ink::kCatStripe, 0.8);
  }
  PaintCatFace(p, kSittingFace, 1.0);
  return image;
}

QImage PaintWalkingCat(const QImage& oak, Facing facing, Stride stride) {
  QImage image = Backdrop(oak, QRect(layout::kWalkBand.topLeft(), layout::kCatSize));
  {
    // The block ends the painting before the image is copied or mirrored.
    QPainter p(&image);
    Prepare(p);
    const Gait& gait = stride == Stride::Open ? kOpenGait : kClosedGait;
    Ellipse(p, kWalkingShadow, ink::kPathShade);
    // Far legs first, a little darker; near legs over the body.
    Limb(p, SmoothOpen(gait.far_hind), 5.5, ink::kCatStripe);
    Limb(p, SmoothOpen(gait.far_fore), 5.5, ink::kCatStripe);
    Limb(p, SmoothOpen(gait.tail), 6, ink::kCatFur);
    Fur(p, SmoothClosed(kWalkingBody));
    for (const auto& stripe : kBackStripes) Stroke(p, SmoothOpen(stripe), ink::kCatStripe, 2.4);
    Fill(p, SmoothClosed(kBelly), ink::kCatLight);
    Limb(p, SmoothOpen(gait.near_hind), 6, ink::kCatFur);
    Limb(p, SmoothOpen(gait.near_fore), 6, ink::kCatFur);
    for (const QPointF& foot : {gait.near_hind[2], gait.near_fore[2]}) {
      Ellipse(p, Placed(kPawSole, foot), ink::kOutline);
      Ellipse(p, Placed(kPawPad, foot), ink::kCatLight);
    }
    PaintCatFace(p, kWalkingFace, kWalkingFaceScale);
  }
  // Flips left to right only, the backdrop with the cat.
  return facing == Facing::Right ? image : image.mirrored(true, false);
}

}  // namespace painter

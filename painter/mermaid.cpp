/*
 * Paints the mermaid sprite over the part of the oak picture that lies beneath it. The tables hold
 * fixed coordinates in the sprite's own pixels, and the paint routines turn them into paths with
 * the shared drawing helpers. PaintMermaid makes the backdrop, prepares one painter and passes it
 * to each routine in turn. They work from back to front, so the order of calls decides what covers
 * what.
 */
#include <cmath>
#include <span>

#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace painter {
namespace {

// The mermaid on her bough, in the pixels of her layout::kMermaid picture.

constexpr QPointF kTailSpine[] = {{84, 100}, {86, 114}, {80, 126}, {68, 134}, {56, 137}};
// Tapered holds only a view of its spine, so the array must outlive it. The first spine point gets
// the root width, here 22 at the hips.
constexpr Tapered kTail{kTailSpine, 22, 6};
// Rows of scales, each row shifted by half a scale, clipped to the tail.
constexpr QPointF kTailScalesFrom{52, 100};
// The grid of rows and columns reaches from x 52 to 94 and starts its last row at y 132; the clip
// trims what falls outside the tail.
constexpr int kTailScaleRows = 9;
constexpr int kTailScaleColumns = 10;
constexpr qreal kTailScaleSpacing = 4;
// As wide as kTailScaleSpacing, so the scales in a row join end to end; change the two together.
constexpr QPointF kTailScale[] = {{0, 0}, {2, 3}, {4, 0}};  // a start, a control point, an end
constexpr QPointF kTailGleam[] = {{80, 102}, {81, 114}, {76, 124}};
constexpr QPointF kFin[] = {{58, 136}, {48, 128}, {40, 130}, {46, 137}, {40, 143}, {49, 142}};
// Both ribs start at (56, 137), the last point of kTailSpine, and have to move with it.
constexpr QPointF kFinRibs[][2] = {{{56, 137}, {46, 132}}, {{56, 137}, {46, 140}}};

constexpr QPointF kHair[] = {{82, 34},  {94, 38}, {96, 50}, {90, 62}, {84, 80}, {74, 100},
                             {66, 108}, {62, 96}, {66, 78}, {68, 58}, {70, 42}};
constexpr QPointF kHairStrands[][4] = {{{74, 44}, {72, 64}, {70, 84}, {66, 100}},
                                       {{76.5, 44}, {75, 64}, {71.5, 84}, {67, 100}},
                                       {{79, 44}, {78, 64}, {73, 84}, {68, 100}}};

// Torso, turned a little towards the viewer.
constexpr QPointF kTorso[] = {{81, 57},  {90, 62}, {91, 76}, {89, 92}, {92, 104},
                              {76, 105}, {76, 92}, {74, 76}, {74, 63}};
constexpr QPointF kTorsoShade[] = {{76, 88}, {78, 98}, {78, 104}};
constexpr Oval kShells[] = {{{79, 72}, 4, 3.4}, {{87, 72}, 4, 3.4}};
// A string of pearls, one every `spacing` across from `from_x` to `to_x`,
// dropping by the square of the distance from `middle` over `curve`.
struct PearlString {
  // The spacing must be above zero for the loop in PaintBody to end, and curve must not be zero. A
  // larger curve gives a flatter string.
  qreal from_x, to_x, spacing;
  QPointF middle;
  qreal curve, radius;
};
// The first pearl is at x 76, 7 from the middle, so it drops 49 / 30, about 1.6, to y 65.6.
constexpr PearlString kPearls{76, 90, 2.8, {83, 64}, 30, 1.1};
// One arm rests on the bough, the other lifts a comb to her hair.
constexpr QPointF kLowArmSpine[] = {{89, 64}, {95, 80}, {104, 94}, {110, 99}};
constexpr Tapered kLowArm{kLowArmSpine, 6, 4};
// Runs from shoulder to hand, ending at (68, 42), just under the comb; move kComb along with the
// last point.
constexpr QPointF kHighArmSpine[] = {{76, 64}, {68, 62}, {64, 50}, {68, 42}};
constexpr Tapered kHighArm{kHighArmSpine, 6, 4};
constexpr QRectF kComb{64, 36, 9, 4};
constexpr qreal kCombCornerRadius = 1.5;

constexpr Oval kFace{{83, 45}, 9, 10.5};
// The fringe; its first kFringeEdge points are its outlined upper edge.
constexpr QPointF kFringe[] = {{73, 42}, {76, 35}, {84, 32}, {92, 36},
                               {93, 44}, {88, 39}, {80, 38}};
// The two points left over form the lower edge against the forehead, which is filled but gets no
// outline.
constexpr std::size_t kFringeEdge = 5;
constexpr Oval kEyes[] = {{{80, 46}, 1.5, 1.9}, {{87.5, 46}, 1.5, 1.9}};
// Each glint sits 0.4 left of and 0.6 above the centre of the eye at the same index in kEyes.
constexpr Oval kEyeGlints[] = {{{79.6, 45.4}, 0.5, 0.5}, {{87.1, 45.4}, 0.5, 0.5}};
constexpr Oval kCheeks[] = {{{78, 50.5}, 2, 1.2}, {{89.5, 50.5}, 2, 1.2}};
constexpr QPointF kSmile[] = {{81.5, 52}, {83.8, 53.3}, {86, 52}};
// A little crown of the sea: a starfish in her hair.
struct Star {
  QPointF centre;
  int arms;
  qreal outer_radius, inner_radius;
};
constexpr Star kStarfish{{90, 33}, 5, 4.5, 1.8};

constexpr qreal kLine = 1.2;

// The scales and the gleam are painted under a clip to the tail's shape. The fin reaches past that
// shape, so it has to wait until restore() lifts the clip.
void PaintTail(QPainter& p) {
  const QPainterPath tail = Taper(kTail);
  FillOutlined(p, tail, ink::kTail, ink::kOutline, kLine);
  p.save();
  p.setClipPath(tail);
  for (int row = 0; row < kTailScaleRows; ++row) {
    for (int col = 0; col < kTailScaleColumns; ++col) {
      // Odd rows move right by half a spacing: row 1, column 0 starts at (54, 104), between two
      // scales of row 0.
      const QPointF at = kTailScalesFrom + QPointF((col + (row % 2) * 0.5) * kTailScaleSpacing,
                                                   row * kTailScaleSpacing);
      QPainterPath scale(at + kTailScale[0]);
      scale.quadTo(at + kTailScale[1], at + kTailScale[2]);
      Stroke(p, scale, ink::kTailDark, 0.8);
    }
  }
  Stroke(p, SmoothOpen(kTailGleam), ink::kTailLight, 2);
  p.restore();
  FillOutlined(p, SmoothClosed(kFin), ink::kTailLight, ink::kOutline, kLine);
  // The reference keeps each rib an array with a known length, which SmoothOpen needs to view it
  // as a span; a plain auto would decay to a pointer.
  for (const auto& rib : kFinRibs) Stroke(p, SmoothOpen(rib), ink::kTail, 1);
}

void PaintHair(QPainter& p) {
  FillOutlined(p, SmoothClosed(kHair), ink::kHair, ink::kOutline, kLine);
  for (const auto& strand : kHairStrands) Stroke(p, SmoothOpen(strand), ink::kHairLight, 1.3);
}

// The arms come after the torso, shells and pearls so that they lie on top, and the comb comes
// last to lie over the raised hand.
void PaintBody(QPainter& p) {
  FillOutlined(p, SmoothClosed(kTorso), ink::kSkin, ink::kOutline, kLine);
  Stroke(p, SmoothOpen(kTorsoShade), ink::kSkinShade, 1.5);
  for (const Oval& shell : kShells) {
    FillOutlined(p, OvalPath(shell), ink::kFlowerWhite, ink::kTailDark, 1);
  }
  const PearlString& pearls = kPearls;
  for (qreal x = pearls.from_x; x <= pearls.to_x; x += pearls.spacing) {
    const qreal dx = x - pearls.middle.x();
    // The drop grows with the square of the distance, so the string hangs lowest at its two ends
    // and highest at the middle.
    Ellipse(p, {x, pearls.middle.y() + dx * dx / pearls.curve}, pearls.radius, pearls.radius,
            ink::kWhite);
  }
  FillOutlined(p, Taper(kLowArm), ink::kSkin, ink::kOutline, kLine);
  FillOutlined(p, Taper(kHighArm), ink::kSkin, ink::kOutline, kLine);
  QPainterPath comb;
  comb.addRoundedRect(kComb, kCombCornerRadius, kCombCornerRadius);
  FillOutlined(p, comb, ink::kGold, ink::kGoldDark, 1);
}

// Corners alternate between the outer and inner radius, two for each arm, so five arms make ten
// corners 36 degrees apart.
QPainterPath StarPath(const Star& star) {
  QPainterPath path;
  for (int i = 0; i < 2 * star.arms; ++i) {
    const qreal r = i % 2 == 0 ? star.outer_radius : star.inner_radius;
    // Starts at minus a quarter turn, which points up because y grows downwards: the starfish's
    // first tip is at (90, 28.5).
    const qreal a = -1.5708 + i * 3.14159 / star.arms;
    const QPointF pt(star.centre.x() + r * std::cos(a), star.centre.y() + r * std::sin(a));
    // Without the moveTo, the outline would begin at the origin of the picture.
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// The face goes first, since the fringe, eyes and mouth lie on it, and each glint must follow its
// eye to stay visible.
void PaintHead(QPainter& p) {
  FillOutlined(p, OvalPath(kFace), ink::kSkin, ink::kOutline, kLine);
  Fill(p, SmoothClosed(kFringe), ink::kHair);
  Stroke(p, SmoothOpen(std::span(kFringe).first(kFringeEdge)), ink::kOutline, kLine);
  for (const Oval& eye : kEyes) Ellipse(p, eye, ink::kOutline);
  for (const Oval& glint : kEyeGlints) Ellipse(p, glint, ink::kWhite);
  // Takes 16 from each of red, green and blue. This holds only while each channel is at least 16;
  // a smaller one would borrow from its neighbour.
  for (const Oval& cheek : kCheeks) Ellipse(p, cheek, ink::kFlowerRed - 0x00101010);
  Stroke(p, SmoothOpen(kSmile), ink::kFlowerRed, 1.1);
  FillOutlined(p, StarPath(kStarfish), ink::kFlowerRed, ink::kOutline, 0.8);
}

}  // namespace

QImage PaintMermaid(const QImage& oak) {
  QImage image = Backdrop(oak, layout::kMermaid);
  QPainter p(&image);
  Prepare(p);
  // The hair goes first so that it falls behind the body and face. The torso follows the tail and
  // covers its upper end at the waist.
  PaintHair(p);
  PaintTail(p);
  PaintBody(p);
  PaintHead(p);
  return image;
}

}  // namespace painter

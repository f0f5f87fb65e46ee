#include <iterator>

#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace painter {
namespace {

struct Spear {
  qreal x, top, bottom;
};
// The sea is laid back over the figure below `level`, with foam from
// `foam_from` to `foam_to` across.
struct WaterLevel {
  qreal level, foam_from, foam_to;
};

// Both warriors' helmets, from the top of the helmet: the outline's curves
// out to the brim and back, its gleam, its ridge, its knob and its gold band.
constexpr QPointF kHelmetOutline[] = {{3, 6}, {11, 9}, {11, 18}, {-11, 18}, {-11, 9}, {-3, 6}};
constexpr QPointF kHelmetGleam[] = {{-1, 3}, {-6, 10}, {-7, 16}};
constexpr QLineF kHelmetRidge{0, 1, 0, 17};
constexpr Oval kHelmetKnob{{0, 0}, 1.6, 1.6};
constexpr QRectF kHelmetBand{-12, 16, 24, 3.5};
// A spearhead from its tip, and where the shaft starts below the tip.
constexpr QPointF kSpearhead[] = {{0, 0}, {3, 7}, {0, 10}, {-3, 7}};
constexpr qreal kShaftBelowTip = 8;

// The knight, in the pixels of his layout::kKnightSize picture.
constexpr Spear kKnightSpear{41, 2, 84};
constexpr QPointF kKnightMail[] = {{25, 28}, {36, 31}, {39, 46}, {37, 84},
                                   {13, 84}, {11, 46}, {14, 31}};
constexpr QRectF kKnightBelt{12, 58, 26, 4};
constexpr Oval kKnightBuckle{{25, 60}, 2.2, 2.2};
// The right hand grips the spear.
constexpr Oval kKnightFist{{40, 50}, 2.2, 2.2};
constexpr Oval kKnightFace{{25, 23}, 7, 8};
constexpr QPointF kKnightBeard[] = {{19, 25}, {25, 27}, {31, 25}, {29, 32}, {25, 35}, {21, 32}};
constexpr Oval kKnightEyes[] = {{{22.5, 22}, 1, 1.2}, {{27.5, 22}, 1, 1.2}};
constexpr QPointF kKnightHelmetTop{25, 3};
constexpr QLineF kKnightNoseGuard{25, 19, 25, 25};
// A red almond shield on the left arm: a start, then the two control points
// and the end of each curve.
constexpr QPointF kKnightShield[] = {{12, 34},  {20, 33},  {22, 38}, {21.5, 48}, {20.5, 60},
                                     {15, 68},  {12, 74},  {8, 68},  {3.5, 60},  {3.5, 48},
                                     {3.5, 38}, {4.5, 33}, {12, 34}};
constexpr Oval kKnightShieldBoss{{12.5, 48}, 2.8, 2.8};
constexpr WaterLevel kKnightWater{80, 4, 46};

// The sea uncle, in the pixels of his layout::kUncle picture: a long blue
// kaftan over scaled armour, and a white beard to the belt.
constexpr Spear kUncleSpear{42, 2, 106};
constexpr QPointF kUncleKaftan[] = {{24, 30}, {36, 34}, {39, 60}, {40, 108},
                                    {8, 108}, {9, 60},  {12, 34}};
constexpr QPointF kUncleArmour[] = {{24, 33}, {31, 36}, {32, 70}, {24, 76}, {16, 70}, {17, 36}};
constexpr Oval kUncleFist{{41, 54}, 2.3, 2.3};
constexpr Oval kUncleFace{{24, 24}, 7, 8};
constexpr QPointF kUncleBeard[] = {{16, 25}, {24, 29}, {32, 25}, {33, 40},
                                   {28, 56}, {24, 62}, {20, 56}, {15, 40}};
constexpr QPointF kUncleBeardStrands[][3] = {{{20, 33}, {21, 44}, {21.6, 56}},
                                             {{24, 33}, {25, 44}, {24, 56}},
                                             {{28, 33}, {29, 44}, {26.4, 56}}};
constexpr QPointF kUncleMoustache[] = {{17, 27}, {24, 26}, {31, 27}, {28, 30}, {24, 29}, {20, 30}};
constexpr QLineF kUncleBrows[] = {{19.5, 21, 23, 21.5}, {25, 21.5, 28.5, 21}};
constexpr Oval kUncleEyes[] = {{{21.5, 23}, 0.9, 1}, {{26.5, 23}, 0.9, 1}};
constexpr QPointF kUncleHelmetTop{24, 4};
constexpr WaterLevel kUncleWater{104, 4, 36};

// Lays the sea (the sprite's own backdrop) back over everything below a
// wavy waterline, with foam where the water meets the figure.
void PaintWaterline(QPainter& p, const QImage& sea, const WaterLevel& water_level) {
  const qreal level = water_level.level;
  QPainterPath water(QPointF(-1, level));
  for (qreal x = -1; x < sea.width() + 1; x += 6) {
    water.quadTo(QPointF(x + 3, level - 3), QPointF(x + 6, level));
  }
  water.lineTo(sea.width() + 1, sea.height() + 1);
  water.lineTo(-1, sea.height() + 1);
  water.closeSubpath();
  p.save();
  p.setClipPath(water);
  p.drawImage(0, 0, sea);
  p.restore();
  QPainterPath foam(QPointF(water_level.foam_from, level + 1));
  for (qreal x = water_level.foam_from; x + 5 <= water_level.foam_to; x += 5)
    foam.quadTo(QPointF(x + 2.5, level - 2), QPointF(x + 5, level + 1));
  Stroke(p, foam, ink::kFoam, 2);
}

void PaintHelmet(QPainter& p, QPointF top, QRgb metal, QRgb shade) {
  const auto& outline = kHelmetOutline;
  QPainterPath helmet(top);
  helmet.cubicTo(top + outline[0], top + outline[1], top + outline[2]);
  helmet.lineTo(top + outline[3]);
  helmet.cubicTo(top + outline[4], top + outline[5], top);
  FillOutlined(p, helmet, metal, ink::kOutline, 1.2);
  Stroke(p, SmoothOpen({top + kHelmetGleam[0], top + kHelmetGleam[1], top + kHelmetGleam[2]}),
         ink::kSteelLight, 1.6);
  Line(p, kHelmetRidge.translated(top), shade, 1);
  Ellipse(p, Placed(kHelmetKnob, top), ink::kGold);
  p.fillRect(kHelmetBand.translated(top), QColor::fromRgb(ink::kGold));
}

void PaintSpear(QPainter& p, const Spear& spear) {
  const QPointF shaft_top(spear.x, spear.top + kShaftBelowTip);
  Line(p, shaft_top, {spear.x, spear.bottom}, ink::kOutline, 3);
  Line(p, shaft_top, {spear.x, spear.bottom}, ink::kLogLight, 1.6);
  FillOutlined(p, Polygon(Placed(kSpearhead, QPointF(spear.x, spear.top))), ink::kSteelLight,
               ink::kOutline, 1);
}

// A hand, outlined one pixel round.
void PaintFist(QPainter& p, const Oval& fist) {
  Ellipse(p, fist.centre, fist.rx + 1, fist.ry + 1, ink::kOutline);
  Ellipse(p, fist, ink::kSkin);
}

// Mail: rows of small scales.
void PaintMail(QPainter& p, const QPainterPath& shape, QRgb base, QRgb ring) {
  FillOutlined(p, shape, base, ink::kOutline, 1.2);
  p.save();
  p.setClipPath(shape);
  const QRectF box = shape.boundingRect();
  for (qreal y = box.top() + 2; y < box.bottom(); y += 3.5) {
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
  QImage image = sea;
  QPainter p(&image);
  Prepare(p);
  PaintSpear(p, kKnightSpear);
  PaintMail(p, SmoothClosed(kKnightMail), ink::kMail, ink::kSteelDark);
  p.fillRect(kKnightBelt, QColor::fromRgb(ink::kLogDark));
  Ellipse(p, kKnightBuckle, ink::kGold);
  PaintFist(p, kKnightFist);
  FillOutlined(p, OvalPath(kKnightFace), ink::kSkin, ink::kOutline, 1.1);
  Fill(p, SmoothClosed(kKnightBeard), ink::kLogDark);
  for (const Oval& eye : kKnightEyes) Ellipse(p, eye, ink::kOutline);
  PaintHelmet(p, kKnightHelmetTop, ink::kSteel, ink::kSteelDark);
  Line(p, kKnightNoseGuard, ink::kSteelDark, 1.8);
  QPainterPath shield(kKnightShield[0]);
  for (std::size_t i = 1; i + 2 < std::size(kKnightShield); i += 3) {
    shield.cubicTo(kKnightShield[i], kKnightShield[i + 1], kKnightShield[i + 2]);
  }
  FillOutlined(p, shield, ink::kShield, ink::kOutline, 1.2);
  Stroke(p, shield, ink::kGold, 0.9);
  Ellipse(p, kKnightShieldBoss, ink::kGold);
  PaintWaterline(p, sea, kKnightWater);
  return image;
}

QImage PaintSeaUncle(const QImage& oak) {
  const QImage shore = Backdrop(oak, layout::kUncle);
  QImage image = shore;
  QPainter p(&image);
  Prepare(p);
  PaintSpear(p, kUncleSpear);
  PaintMail(p, SmoothClosed(kUncleKaftan), ink::kRobe, ink::kShutter);
  PaintMail(p, SmoothClosed(kUncleArmour), ink::kGold, ink::kGoldDark);
  PaintFist(p, kUncleFist);
  FillOutlined(p, OvalPath(kUncleFace), ink::kSkin, ink::kOutline, 1.1);
  FillOutlined(p, SmoothClosed(kUncleBeard), ink::kBeard, ink::kBeardShade, 1);
  for (const auto& strand : kUncleBeardStrands) {
    Stroke(p, SmoothOpen(strand), ink::kBeardShade, 0.8);
  }
  Fill(p, SmoothClosed(kUncleMoustache), ink::kBeard);
  for (const QLineF& brow : kUncleBrows) Line(p, brow, ink::kBeard, 1.6);
  for (const Oval& eye : kUncleEyes) Ellipse(p, eye, ink::kOutline);
  PaintHelmet(p, kUncleHelmetTop, ink::kGold, ink::kGoldDark);
  PaintWaterline(p, shore, kUncleWater);
  return image;
}

}  // namespace painter

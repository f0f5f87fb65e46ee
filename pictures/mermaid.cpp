/*
 * Paints the mermaid in sprite coordinates over her piece of the oak picture. The parts overlap
 * and are drawn from back to front: hair behind everything, then the tail, then the torso with its
 * arms, and last the head with fringe and starfish. Moving a call in PaintMermaid changes what
 * covers what; the torso, for one, has to follow the tail to hide its upper end.
 */
#include <cmath>

#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace pictures {
namespace {

constexpr qreal kLine = 1.2;

void PaintTail(QPainter& p) {
  // The band narrows from 22 at the hips to 6 where the fin joins.
  const QPainterPath tail = Taper({{84, 100}, {86, 114}, {80, 126}, {68, 134}, {56, 137}}, 22, 6);
  FillOutlined(p, tail, ink::kTail, ink::kOutline, kLine);
  p.save();
  // The scale grid is a plain rectangle larger than the tail's bend, so the clip is what gives it
  // the tail's outline.
  p.setClipPath(tail);
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 10; ++col) {
      // Odd rows move 2 to the right, half of the 4-pixel spacing, so the scales interlock: row 0
      // starts at (52, 100) and row 1 at (54, 104).
      const QPointF at(52 + col * 4 + (row % 2) * 2, 100 + row * 4);
      QPainterPath scale(at);
      scale.quadTo(at + QPointF(2, 3), at + QPointF(4, 0));
      Stroke(p, scale, ink::kTailDark, 0.8);
    }
  }
  Stroke(p, SmoothOpen({{80, 102}, {81, 114}, {76, 124}}), ink::kTailLight, 2);
  // The clip has to be lifted before the fin is drawn, as most of the fin lies outside the tail.
  p.restore();
  const QPainterPath fin =
      SmoothClosed({{58, 136}, {48, 128}, {40, 130}, {46, 137}, {40, 143}, {49, 142}});
  FillOutlined(p, fin, ink::kTailLight, ink::kOutline, kLine);
  Stroke(p, SmoothOpen({{56, 137}, {46, 132}}), ink::kTail, 1);
  Stroke(p, SmoothOpen({{56, 137}, {46, 140}}), ink::kTail, 1);
}

void PaintHair(QPainter& p) {
  const QPainterPath hair = SmoothClosed({{82, 34},
                                          {94, 38},
                                          {96, 50},
                                          {90, 62},
                                          {84, 80},
                                          {74, 100},
                                          {66, 108},
                                          {62, 96},
                                          {66, 78},
                                          {68, 58},
                                          {70, 42}});
  FillOutlined(p, hair, ink::kHair, ink::kOutline, kLine);
  // The factors on dx shrink towards the tip, so the strands gather with the hair: 2.5 apart at
  // the top, 1 apart at the bottom.
  for (const qreal dx : {0.0, 5.0, 10.0}) {
    Stroke(
        p,
        SmoothOpen(
            {{74 + dx * 0.5, 44}, {72 + dx * 0.6, 64}, {70 + dx * 0.3, 84}, {66 + dx * 0.2, 100}}),
        ink::kHairLight, 1.3);
  }
}

void PaintBody(QPainter& p) {
  // Torso, turned a little towards the viewer.
  const QPainterPath torso = SmoothClosed(
      {{81, 57}, {90, 62}, {91, 76}, {89, 92}, {92, 104}, {76, 105}, {76, 92}, {74, 76}, {74, 63}});
  FillOutlined(p, torso, ink::kSkin, ink::kOutline, kLine);
  Stroke(p, SmoothOpen({{76, 88}, {78, 98}, {78, 104}}), ink::kSkinShade, 1.5);
  // Shells and a string of pearls.
  for (const qreal x : {79.0, 87.0}) {
    QPainterPath shell;
    shell.addEllipse(QPointF(x, 72), 4, 3.4);
    FillOutlined(p, shell, ink::kFlowerWhite, ink::kTailDark, 1);
  }
  for (qreal x = 76; x <= 90; x += 2.8)
    Ellipse(p, {x, 64 + (x - 83) * (x - 83) / 30}, 1.1, 1.1, ink::kWhite);
  // One arm rests on the bough, the other lifts a comb to her hair.
  const QPainterPath low_arm = Taper({{89, 64}, {95, 80}, {104, 94}, {110, 99}}, 6, 4);
  FillOutlined(p, low_arm, ink::kSkin, ink::kOutline, kLine);
  const QPainterPath high_arm = Taper({{76, 64}, {68, 62}, {64, 50}, {68, 42}}, 6, 4);
  FillOutlined(p, high_arm, ink::kSkin, ink::kOutline, kLine);
  QPainterPath comb;
  comb.addRoundedRect(QRectF(64, 36, 9, 4), 1.5, 1.5);
  FillOutlined(p, comb, ink::kGold, ink::kGoldDark, 1);
}

void PaintHead(QPainter& p) {
  QPainterPath face;
  face.addEllipse(QPointF(83, 45), 9, 10.5);
  FillOutlined(p, face, ink::kSkin, ink::kOutline, kLine);
  Fill(p, SmoothClosed({{73, 42}, {76, 35}, {84, 32}, {92, 36}, {93, 44}, {88, 39}, {80, 38}}),
       ink::kHair);
  // This stroke follows the fringe's outer edge and stays open, so the hairline across the
  // forehead gets no outline.
  Stroke(p, SmoothOpen({{73, 42}, {76, 35}, {84, 32}, {92, 36}, {93, 44}}), ink::kOutline, kLine);
  Ellipse(p, {80, 46}, 1.5, 1.9, ink::kOutline);
  Ellipse(p, {87.5, 46}, 1.5, 1.9, ink::kOutline);
  Ellipse(p, {79.6, 45.4}, 0.5, 0.5, ink::kWhite);
  Ellipse(p, {87.1, 45.4}, 0.5, 0.5, ink::kWhite);
  // One subtraction darkens red, green and blue by 0x10 each. It holds only while all three
  // channels of the colour are at least 0x10; a smaller one would borrow from its neighbour.
  Ellipse(p, {78, 50.5}, 2, 1.2, ink::kFlowerRed - 0x00101010);
  Ellipse(p, {89.5, 50.5}, 2, 1.2, ink::kFlowerRed - 0x00101010);
  Stroke(p, SmoothOpen({{81.5, 52}, {83.8, 53.3}, {86, 52}}), ink::kFlowerRed, 1.1);
  // A little crown of the sea: a starfish in her hair.
  QPainterPath star;
  // Ten corners 36 degrees apart alternate between radius 4.5 and 1.8, which makes five points.
  // Corner 0 is at -90 degrees, and as y grows downwards it lands at the top, (90, 28.5).
  for (int i = 0; i < 10; ++i) {
    const qreal r = i % 2 == 0 ? 4.5 : 1.8;
    const qreal a = -1.5708 + i * 3.14159 / 5;
    const QPointF pt(90 + r * std::cos(a), 33 + r * std::sin(a));
    if (i == 0)
      star.moveTo(pt);
    else
      star.lineTo(pt);
  }
  star.closeSubpath();
  FillOutlined(p, star, ink::kFlowerRed, ink::kOutline, 0.8);
}

}  // namespace

QImage PaintMermaid(const QImage& oak) {
  QImage image = Backdrop(oak, layout::kMermaid);
  QPainter p(&image);
  Prepare(p);
  // Only the long hair is painted here; the fringe belongs to PaintHead, because it has to lie
  // over the face.
  PaintHair(p);
  PaintTail(p);
  PaintBody(p);
  PaintHead(p);
  return image;
}

}  // namespace pictures

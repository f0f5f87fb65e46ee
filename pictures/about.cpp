#include <array>
#include <tuple>
#include <utility>

#include "drawing.h"
#include "figures.h"
#include "palette.h"

namespace pictures {
namespace {

void Blob(QPainter& p, QPointF at, qreal rx, qreal ry, QRgb colour) {
  p.setBrush(QColor::fromRgb(colour));
  p.drawEllipse(at, rx, ry);
}

}  // namespace

// The oak by the sea with the cat at its foot, in the sixteen colours of
// kAboutPalette and without antialiasing, so that nothing falls between them.
QImage PaintAboutPicture() {
  QImage image(118, 93, QImage::Format_RGB32);
  image.fill(ink::kSkyLow);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  p.fillRect(QRect(0, 0, 118, 20), QColor::fromRgb(ink::kSkyTop));
  p.fillRect(QRect(0, 50, 118, 43), QColor::fromRgb(ink::kSea));
  for (int y = 54; y < 93; y += 6) {
    for (int x = (y / 6) % 2 * 4; x < 40; x += 8) {
      p.fillRect(QRect(x, y, 4, 1), QColor::fromRgb(ink::kWhite));
    }
  }
  p.setBrush(QColor::fromRgb(ink::kSand));
  p.drawPolygon(QPolygon({{118, 50}, {60, 52}, {34, 64}, {26, 93}, {118, 93}}));
  p.setBrush(QColor::fromRgb(ink::kMeadow));
  p.drawPolygon(QPolygon({{118, 52}, {64, 55}, {40, 66}, {34, 93}, {118, 93}}));
  p.fillRect(QRect(40, 78, 78, 8), QColor::fromRgb(ink::kSand));
  // Trunk with its chain.
  p.setBrush(QColor::fromRgb(ink::kBark));
  p.drawPolygon(QPolygon({{64, 78}, {69, 72}, {70, 42}, {76, 42}, {77, 72}, {83, 78}}));
  for (const int y : {54, 62, 70}) {
    for (int x = 69; x < 78; x += 3)
      p.fillRect(QRect(x, y + (x == 72 ? 1 : 0), 2, 2), QColor::fromRgb(ink::kGold));
  }
  // Crown: each blob's shadow first, then its light side over all of them.
  constexpr std::array<std::tuple<int, int, int>, 8> kCrown{{
      {60, 22, 15},
      {75, 14, 16},
      {90, 24, 15},
      {50, 34, 12},
      {73, 32, 17},
      {96, 38, 11},
      {84, 40, 12},
      {62, 42, 10},
  }};
  for (const auto& [x, y, r] : kCrown) {
    Blob(p, QPointF(x, y + 2), r + 1, r * 0.85 + 1, ink::kLeafDark);
  }
  for (const auto& [x, y, r] : kCrown) {
    Blob(p, QPointF(x - 2, y - 2), r * 0.75, r * 0.6, ink::kLeaf);
  }
  // The cat sits at the foot.
  Blob(p, {92, 76}, 5, 6, ink::kCatStripe);
  Blob(p, {92, 69}, 4.5, 4, ink::kCatStripe);
  p.setBrush(QColor::fromRgb(ink::kCatStripe));
  p.drawPolygon(QPolygon({{88, 67}, {88, 62}, {91, 66}}));
  p.drawPolygon(QPolygon({{96, 67}, {96, 62}, {93, 66}}));
  Blob(p, {92, 77}, 3, 4, ink::kCatFur);
  p.fillRect(QRect(90, 68, 1, 1), QColor::fromRgb(ink::kCatEye));
  p.fillRect(QRect(94, 68, 1, 1), QColor::fromRgb(ink::kCatEye));
  p.setBrush(QColor::fromRgb(ink::kCatStripe));
  p.drawRect(QRect(97, 79, 6, 2));
  // Flowers.
  for (const auto& [x, y] : {std::pair{48, 88}, {58, 90}, {104, 88}, {112, 84}, {86, 90}}) {
    p.fillRect(QRect(x, y, 2, 2), QColor::fromRgb(ink::kFlowerRed));
  }
  return image;
}

}  // namespace pictures

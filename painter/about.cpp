#include <QPoint>
#include <array>
#include <span>
#include <tuple>

#include "drawing.h"
#include "figures.h"
#include "palette.h"

namespace painter {
namespace {

// The about picture's own pixels; whole numbers, since it is drawn without
// antialiasing.
constexpr QSize kAboutSize{118, 93};
constexpr QRect kSky{0, 0, 118, 20};
constexpr QRect kSea{0, 50, 118, 43};
// White dashes on the sea, each row shifted by half the dash spacing.
constexpr QRect kWaves{0, 54, 40, 39};
constexpr int kWaveRowSpacing = 6;
constexpr int kWaveDashSpacing = 8;
constexpr QSize kWaveDash{4, 1};
constexpr QPoint kSand[] = {{118, 50}, {60, 52}, {34, 64}, {26, 93}, {118, 93}};
constexpr QPoint kMeadow[] = {{118, 52}, {64, 55}, {40, 66}, {34, 93}, {118, 93}};
constexpr QRect kPath{40, 78, 78, 8};
// Trunk with its chain: rows of links, the middle one of each row a pixel lower.
constexpr QPoint kTrunk[] = {{64, 78}, {69, 72}, {70, 42}, {76, 42}, {77, 72}, {83, 78}};
constexpr int kChainRows[] = {54, 62, 70};
constexpr QPoint kChainLinks[] = {{69, 0}, {72, 1}, {75, 0}};
constexpr QSize kChainLink{2, 2};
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
// The cat sits at the foot.
constexpr Oval kCatBody{{92, 76}, 5, 6};
constexpr Oval kCatHead{{92, 69}, 4.5, 4};
constexpr QPoint kCatEars[][3] = {{{88, 67}, {88, 62}, {91, 66}}, {{96, 67}, {96, 62}, {93, 66}}};
constexpr Oval kCatChest{{92, 77}, 3, 4};
constexpr QPoint kCatEyes[] = {{90, 68}, {94, 68}};
constexpr QRect kCatTail{97, 79, 6, 2};
constexpr QPoint kFlowers[] = {{48, 88}, {58, 90}, {104, 88}, {112, 84}, {86, 90}};
constexpr QSize kFlower{2, 2};

void Blob(QPainter& p, const Oval& blob, QRgb colour) {
  p.setBrush(QColor::fromRgb(colour));
  p.drawEllipse(blob.centre, blob.rx, blob.ry);
}

void FillPolygon(QPainter& p, std::span<const QPoint> corners, QRgb colour) {
  p.setBrush(QColor::fromRgb(colour));
  p.drawPolygon(corners.data(), static_cast<int>(corners.size()));
}

}  // namespace

// The oak by the sea with the cat at its foot, in the sixteen colours of
// kAboutPalette and without antialiasing, so that nothing falls between them.
QImage PaintAboutPicture() {
  QImage image(kAboutSize, QImage::Format_RGB32);
  image.fill(ink::kSkyLow);
  QPainter p(&image);
  p.setPen(Qt::NoPen);
  p.fillRect(kSky, QColor::fromRgb(ink::kSkyTop));
  p.fillRect(kSea, QColor::fromRgb(ink::kSea));
  for (int y = kWaves.top(); y <= kWaves.bottom(); y += kWaveRowSpacing) {
    const int shift = (y / kWaveRowSpacing) % 2 * kWaveDashSpacing / 2;
    for (int x = kWaves.left() + shift; x <= kWaves.right(); x += kWaveDashSpacing) {
      p.fillRect(QRect(QPoint(x, y), kWaveDash), QColor::fromRgb(ink::kWhite));
    }
  }
  FillPolygon(p, kSand, ink::kSand);
  FillPolygon(p, kMeadow, ink::kMeadow);
  p.fillRect(kPath, QColor::fromRgb(ink::kSand));
  FillPolygon(p, kTrunk, ink::kBark);
  for (const int y : kChainRows) {
    for (const QPoint& link : kChainLinks) {
      p.fillRect(QRect(QPoint(link.x(), y + link.y()), kChainLink), QColor::fromRgb(ink::kGold));
    }
  }
  for (const auto& [x, y, r] : kCrown) {
    Blob(p, {QPointF(x, y + 2), r + 1.0, r * 0.85 + 1}, ink::kLeafDark);
  }
  for (const auto& [x, y, r] : kCrown) {
    Blob(p, {QPointF(x - 2, y - 2), r * 0.75, r * 0.6}, ink::kLeaf);
  }
  Blob(p, kCatBody, ink::kCatStripe);
  Blob(p, kCatHead, ink::kCatStripe);
  for (const auto& ear : kCatEars) FillPolygon(p, ear, ink::kCatStripe);
  Blob(p, kCatChest, ink::kCatFur);
  for (const QPoint& eye : kCatEyes)
    p.fillRect(QRect(eye, QSize(1, 1)), QColor::fromRgb(ink::kCatEye));
  p.setBrush(QColor::fromRgb(ink::kCatStripe));
  p.drawRect(kCatTail);
  for (const QPoint& flower : kFlowers) {
    p.fillRect(QRect(flower, kFlower), QColor::fromRgb(ink::kFlowerRed));
  }
  return image;
}

}  // namespace painter

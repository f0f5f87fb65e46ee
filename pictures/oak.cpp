/*
 * Paints the whole background scene that the sprites are later cut from and laid upon. PaintOak
 * fills sky and sea first, adds forest, land and flowers, then writes the walking path straight
 * into the pixels, and ends with the trunk and crown. Areas where sprites move use small repeating
 * tiles or rows of one colour, so a backdrop taken at one place matches another. Scattered details
 * come from Scatter with fixed seeds, which makes the picture the same on each run.
 */
#include <QBrush>
#include <QLinearGradient>
#include <cmath>

#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace pictures {
namespace {

constexpr int kHorizon = 292;

QImage WaveTile() {
  QImage tile(layout::kWaveTile, QImage::Format_RGB32);
  tile.fill(ink::kSea);
  QPainter p(&tile);
  Prepare(p);
  // Crests on a brick lattice (16, 4) x (0, 8), drawn with their wrapped copies.
  for (int cx = -32; cx <= 32; cx += 16) {
    for (int cy = -8; cy <= 16; cy += 8) {
      // Columns at odd multiples of 16 drop by 4. Comparing with != 0 matters because -16 / 16 % 2
      // is -1, not 1; the columns at -16 and 16 must both shift for the tile to join up.
      const qreal y = cy + ((cx / 16) % 2 != 0 ? 4 : 0) + 3;
      // A crest reaches 6 to either side, so the one at x = 0 shows its right half and its copy at
      // x = 32 shows the left half on the opposite edge.
      QPainterPath crest(QPointF(cx - 6, y + 1.5));
      crest.quadTo(QPointF(cx, y - 2.5), QPointF(cx + 6, y + 1.5));
      Stroke(p, crest.translated(0, 1.2), ink::kSeaDeep, 1.2);
      Stroke(p, crest, ink::kWave, 1.4);
      Ellipse(p, QPointF(cx, y - 0.4), 1.2, 0.6, ink::kFoam);
    }
  }
  return tile;
}

QImage MeadowTile() {
  QImage tile(layout::kHutGrid, layout::kHutGrid, QImage::Format_RGB32);
  tile.fill(ink::kMeadow);
  // The marks use coordinates up to 4, so the tile must be at least 5 pixels wide and high.
  tile.setPixel(1, 1, ink::kMeadowDot);
  tile.setPixel(3, 3, ink::kMeadowDot);
  tile.setPixel(4, 0, ink::kGrassLight);
  return tile;
}

// The near shore of the bay, from the horizon round to the bottom edge.
QPainterPath Shoreline() {
  return SmoothOpen({{700, kHorizon},
                     {560, 300},
                     {420, 316},
                     {300, 336},
                     {218, 362},
                     {176, 398},
                     {162, 450},
                     {160, 510},
                     {148, 575},
                     {120, 640}});
}

QPainterPath Land() {
  // The curve ends at (120, 640); the added corners and the closing line lead back to its start on
  // the horizon, enclosing the ground to the right of and below the shore.
  QPainterPath land = Shoreline();
  land.lineTo(1100, 640);
  land.lineTo(1100, kHorizon);
  land.closeSubpath();
  return land;
}

void PaintSky(QPainter& p) {
  QLinearGradient sky(0, 0, 0, kHorizon);
  sky.setColorAt(0, QColor::fromRgb(ink::kSkyTop));
  sky.setColorAt(1, QColor::fromRgb(ink::kSkyLow));
  // The sky runs two rows past the horizon, and PaintSea covers the surplus afterwards.
  p.fillRect(QRect(0, 0, layout::kOak.width(), kHorizon + 2), sky);
  struct Cloud {
    QPointF at;
    qreal size;
  };
  for (const Cloud& c : {Cloud{{90, 70}, 1.0}, Cloud{{860, 60}, 1.2}, Cloud{{640, 120}, 0.6}}) {
    // All the shaded puffs of a cloud go down before the white ones, so no shade falls on a white
    // puff. They sit 4 * size lower and show as a grey underside.
    for (const auto& [dx, dy, r] :
         {std::tuple{-30.0, 6.0, 18.0}, {0.0, -6.0, 26.0}, {30.0, 4.0, 20.0}, {8.0, 10.0, 20.0}}) {
      Ellipse(p, c.at + QPointF(dx, dy + 4) * c.size, r * c.size, r * 0.8 * c.size,
              ink::kCloudShade);
    }
    for (const auto& [dx, dy, r] :
         {std::tuple{-30.0, 6.0, 18.0}, {0.0, -6.0, 26.0}, {30.0, 4.0, 20.0}, {8.0, 10.0, 20.0}}) {
      Ellipse(p, c.at + QPointF(dx, dy) * c.size, r * c.size, r * 0.75 * c.size, ink::kCloud);
    }
  }
}

void PaintSea(QPainter& p) {
  // A textured brush is aligned to the painter's origin rather than to the rectangle, so the waves
  // keep their phase relative to the picture's corner.
  p.fillRect(QRect(0, kHorizon, layout::kOak.width(), layout::kOak.height() - kHorizon),
             QBrush(WaveTile()));
  // The far water pales towards the horizon, well above the knights' waters.
  QLinearGradient haze(0, kHorizon, 0, layout::kKnightWaters.top() - 8);
  QColor far = QColor::fromRgb(ink::kSeaFar);
  // The gradient keeps its own copy of the colour, so the same variable can be made transparent
  // for the second stop. The haze ends at row 352 - 8 = 344, leaving the wave tile unchanged
  // below.
  haze.setColorAt(0, far);
  far.setAlpha(0);
  haze.setColorAt(1, far);
  p.fillRect(QRect(0, kHorizon, layout::kOak.width(), layout::kKnightWaters.top() - 8 - kHorizon),
             haze);
}

void PaintLand(QPainter& p) {
  const QPainterPath land = Land();
  Stroke(p, Shoreline(), ink::kFoam, 9);
  Stroke(p, Shoreline(), ink::kSandShade, 5);
  p.fillPath(land, QBrush(MeadowTile()));
  Stroke(p, Shoreline(), ink::kSand, 14);
  Stroke(p, Shoreline().translated(4, 2), ink::kSand, 10);
  p.save();
  // The green strip is shifted inland to narrow the sand, and the clip keeps it from spilling over
  // the shore.
  p.setClipPath(land);
  Stroke(p, Shoreline().translated(10, 4), ink::kMeadow, 6);
  p.restore();
}

void PaintForest(QPainter& p) {
  QPainterPath far = SmoothOpen({{620, kHorizon + 2}, {700, 262}, {820, 246}, {1017, 240}});
  far.lineTo(1017, 300);
  far.lineTo(620, 300);
  p.save();
  // The clip ends at row 249, so the trees stay out of the rows of the hut's box; their bases, at
  // 252 or lower, are cut off.
  p.setClipRect(QRect(0, 0, 1017, layout::kHutBox.top()));
  for (int x = 640; x < 1040; x += 22) {
    // Heights run from 30 to 53, fixed by the tree's x. Left of x = 800 the base slopes down: x =
    // 640 gives 262 + 160 / 8 = 282.
    const int h = 30 + static_cast<int>(Scatter(static_cast<unsigned>(x)) % 24);
    const int base = x < 800 ? 262 + (800 - x) / 8 : 252;
    QPainterPath tree;
    tree.moveTo(x - 14, base);
    tree.lineTo(x, base - h);
    tree.lineTo(x + 14, base);
    Fill(p, tree, (x / 22) % 2 == 0 ? ink::kForest : ink::kForestDark);
  }
  p.restore();
}

// Every row of the path band is one colour, so the walking frames match it
// wherever they stand.
QRgb BandRow(int row) {
  const int r = row - layout::kWalkBand.top();
  if (r < 3) return ink::kGrassDark;
  if (r < 6) return ink::kPathEdge;
  if (r < 88) {
    // This picks offsets 7, 26, 45, 64 and 83. Offsets below 30 are shaded anyway, so the lines
    // stand out at 45, 64 and 83.
    if (r % 19 == 7) return ink::kPathShade;
    return r < 30 ? ink::kPathShade : ink::kPath;
  }
  if (r < 91) return ink::kPathEdge;
  return ink::kGrass;
}

void PaintPath(QImage& image) {
  const QRect band = layout::kWalkBand;
  for (int y = band.top(); y <= band.bottom(); ++y) {
    const int r = y - band.top();
    // An ellipse rounds the path's ends: at r = 48 the bulge is 1 and the row spans 154 to 799,
    // one short of the hut's box; at r = 0 it is about 0.38 and the row spans 158 to 785. The
    // whole band from 168 to 765 stays covered. The max keeps the root valid should the band grow
    // taller.
    const double bulge = std::sqrt(std::max(0.0, 1.0 - std::pow((r - 48) / 52.0, 2)));
    const int left = 160 - static_cast<int>(6 * bulge);
    const int right = band.right() + 12 + static_cast<int>(22 * bulge);
    for (int x = left; x <= right; ++x) image.setPixel(x, y, BandRow(y));
  }
}

void PaintForeground(QPainter& p) {
  for (int i = 0; i < 70; ++i) {
    // Adding 1000 keeps these seeds apart from the crown's 0 to 159. Different bits of one hash
    // choose x, y and petal colour; y is at least 520, below the band's last row, 504.
    const unsigned h = Scatter(static_cast<unsigned>(i) + 1000u);
    const qreal x = 190 + h % 820;
    const qreal y = 520 + (h >> 12) % 105;
    if (x > 780 && y < 505) continue;
    const QRgb petals[] = {ink::kFlowerRed, ink::kFlowerBlue, ink::kFlowerWhite,
                           ink::kFlowerYellow};
    Line(p, {x, y}, {x - 2, y + 8}, ink::kGrassDark, 1.5);
    Ellipse(p, {x, y}, 3, 3, petals[(h >> 8) % 4]);
    Ellipse(p, {x, y}, 1.2, 1.2, ink::kFlowerYellow);
  }
}

void PaintTrunk(QPainter& p) {
  const QPainterPath trunk = SmoothClosed({{405, 407},
                                           {445, 390},
                                           {455, 330},
                                           {450, 270},
                                           {430, 235},
                                           {470, 250},
                                           {482, 215},
                                           {500, 250},
                                           {540, 225},
                                           {515, 275},
                                           {510, 330},
                                           {518, 390},
                                           {560, 407}});
  FillOutlined(p, trunk, ink::kBark, ink::kBarkDark, 3);
}

void PaintCrown(QPainter& p) {
  for (int i = 0; i < 160; ++i) {
    const unsigned h = Scatter(static_cast<unsigned>(i));
    // The remainder gives an angle from 0 to 6.282, nearly a full turn in radians.
    const double a = (h % 6283) / 1000.0;
    // The square root spreads the clumps evenly over the area; without it they would crowd the
    // middle. Seed 0 hashes to 0, so the first clump sits at the centre, (490, 150).
    const double d = std::sqrt(((h >> 13) % 1000) / 1000.0);
    const QPointF c(490 + std::cos(a) * d * 250, 150 + std::sin(a) * d * 120);
    Ellipse(p, c, 34, 26, i % 3 == 0 ? ink::kLeafDark : ink::kLeaf);
  }
}

}  // namespace

QImage PaintOak() {
  // The new image's pixels are uninitialised, so sky and sea, which together cover it, have to be
  // painted first.
  QImage oak(layout::kOak.size(), QImage::Format_RGB32);
  {
    QPainter p(&oak);
    Prepare(p);
    PaintSky(p);
    PaintSea(p);
    PaintForest(p);
    PaintLand(p);
    PaintForeground(p);
  }
  // The first painter has ended with its block, so no painter is active while PaintPath sets
  // pixels directly.
  PaintPath(oak);
  {
    QPainter p(&oak);
    Prepare(p);
    PaintTrunk(p);
    PaintCrown(p);
  }
  return oak;
}

}  // namespace pictures

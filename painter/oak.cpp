#include <QBrush>
#include <QLinearGradient>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <vector>

#include "drawing.h"
#include "figures.h"
#include "palette.h"
#include "scene_layout.h"

namespace painter {
namespace {

constexpr int kHorizon = 292;

// The oak picture is the whole scene, so its shapes are in the scene's pixels.

// The meadow tile's specks of colour on its plain grass.
struct Speck {
  QPoint at;
  QRgb colour;
};
constexpr Speck kMeadowSpecks[] = {
    {{1, 1}, ink::kMeadowDot}, {{3, 3}, ink::kMeadowDot}, {{4, 0}, ink::kGrassLight}};

// Every row of the walking cats' path band is one colour, so the walking
// frames match it wherever they stand: each stripe runs down to the row
// `below` rows from the band's top; below the last one lies grass.
struct BandStripe {
  int below;
  QRgb colour;
};
constexpr BandStripe kPathBand[] = {
    {2, ink::kMeadow}, {4, ink::kGrassDark},  {6, ink::kPathEdge},  {12, ink::kPathShade},
    {40, ink::kPath},  {41, ink::kPathShade}, {64, ink::kPath},     {65, ink::kPathShade},
    {86, ink::kPath},  {88, ink::kPathShade}, {90, ink::kPathEdge}, {93, ink::kGrassDark}};

// Wave crests on the sea tile: a start, a control point and an end from the
// crest's middle, and a fleck of foam on top.
constexpr QPointF kWaveCrest[] = {{-6, 1.5}, {0, -2.5}, {6, 1.5}};
constexpr Oval kWaveFoam{{0, -0.4}, 1.2, 0.6};

// The near shore of the bay, from the far shore round to the bottom edge.
constexpr QPointF kShoreline[] = {{640, kHorizon}, {540, 302}, {420, 318}, {300, 338}, {218, 364},
                                  {176, 400},      {163, 450}, {161, 510}, {150, 575}, {122, 640}};
// The land's corner beyond the picture's bottom right.
constexpr QPointF kLandCorner{1040, 640};
// The far shore beyond the bay, rising to the forest on the right.
constexpr QPointF kFarShore[] = {{640, kHorizon}, {700, 268}, {780, 250}, {880, 244}, {1030, 240}};

// A cloud's puffs from its middle, at size 1; each has a shadow below it.
struct Puff {
  qreal dx, dy, r;
};
constexpr Puff kPuffs[] = {{-34, 6, 16}, {-14, -6, 22}, {10, -12, 26}, {34, -2, 20},
                           {50, 8, 14},  {0, 8, 20},    {24, 10, 18}};
struct Cloud {
  QPointF at;
  qreal size;
};
constexpr Cloud kClouds[] = {
    {{95, 70}, 1.0}, {{880, 72}, 1.25}, {{150, 215}, 0.55}, {{835, 180}, 0.5}};

// Two rows of firs along the far shore, past the right edge: each row's
// trees stand kTreeSpacing apart from `first_x` to kForestEnd, their feet
// kTreeFoot below the shore and `sink` more, their heights kTreeHeight
// scattered over kTreeHeightScatter, less `shrink`.
struct TreeRow {
  int first_x, sink;
  unsigned shrink;
  QRgb colour;
};
constexpr TreeRow kForestRows[] = {{660, 0, 0, ink::kForestDark}, {669, 3, 4, ink::kForest}};
constexpr int kTreeSpacing = 17;
constexpr int kForestEnd = 1040;
constexpr qreal kTreeFoot = 4;
constexpr unsigned kTreeHeight = 26;
constexpr unsigned kTreeHeightScatter = 18;

// Tufts and flowers strewn by Scatter: `count` of them from `seed`, each in
// `area`.
struct Strewn {
  unsigned seed;
  int count;
  QRect area;
};
// A tuft beside each flower of the meadow; every third one stands alone.
constexpr Strewn kMeadowFlowers{1000, 90, {175, 518, 840, 110}};
constexpr QPointF kFlowerTuft{9, 4};
constexpr QLineF kFlowerStem{0, 0, -1, 9};
constexpr qreal kFlowerRadius = 3.4;
constexpr qreal kFlowerHeartRadius = 1.3;
constexpr QRgb kPetals[] = {ink::kFlowerRed, ink::kFlowerBlue, ink::kFlowerWhite,
                            ink::kFlowerYellow};
// Bushes along the hut's clearing and the meadow by the oak.
constexpr Strewn kClearingTufts{3000, 30, {560, 330, 230, 70}};
// A grass tuft's blades, by how far each leans.
constexpr qreal kTuftLeans[] = {-0.7, -0.25, 0.2, 0.6};

// The walking cats' path: its rows run from kPathLeft to kPathBeyondBand past
// the band's right end, bulging out in the middle rows.
constexpr int kPathLeft = 160;
constexpr int kPathBeyondBand = 10;
constexpr int kPathBulgeLeft = 4;
constexpr int kPathBulgeRight = 24;
constexpr int kPathBulgeMiddleRow = 48;
constexpr qreal kPathBulgeHalfHeight = 50;

constexpr QPointF kTrunk[] = {{392, 407}, {430, 396}, {446, 360}, {452, 320}, {448, 280},
                              {420, 240}, {456, 258}, {476, 226}, {492, 256}, {530, 232},
                              {512, 284}, {508, 330}, {514, 372}, {532, 398}, {572, 407}};
// Light from the left, furrowed bark, and a knot hole.
constexpr QPointF kTrunkLight[] = {{452, 407}, {458, 340}, {456, 280}, {440, 245}};
constexpr QPointF kBarkFurrows[][5] = {
    {{446, 410}, {449, 370}, {444, 330}, {447, 290}, {442, 250}},
    {{454, 410}, {455, 370}, {455, 330}, {455, 290}, {451, 250}},
    {{462, 410}, {461, 370}, {460, 330}, {463, 290}, {460, 250}},
    {{470, 410}, {473, 370}, {471, 330}, {471, 290}, {469, 250}},
    {{478, 410}, {479, 370}, {476, 330}, {479, 290}, {478, 250}},
    {{486, 410}, {485, 370}, {487, 330}, {487, 290}, {487, 250}},
    {{494, 410}, {497, 370}, {492, 330}, {495, 290}, {496, 250}},
    {{502, 410}, {503, 370}, {503, 330}, {503, 290}, {505, 250}},
    {{510, 410}, {509, 370}, {508, 330}, {511, 290}, {514, 250}}};
constexpr Oval kKnot{{488, 318}, 6, 9};
constexpr Oval kKnotHole{{488, 319}, 3, 5};

// The golden chain wound round the trunk: links along the front of each turn.
constexpr QPointF kChainTurns[][3] = {{{449, 289}, {480, 304}, {511, 289}},
                                      {{447, 327}, {480, 342}, {513, 327}},
                                      {{442, 363}, {482, 378}, {522, 363}}};
// The loose end falls to the roots and lies in a coil on the grass.
constexpr QPointF kChainEnd[] = {{520, 362}, {528, 380}, {530, 396}, {550, 402}, {578, 400}};
constexpr qreal kChainLinkSpacing = 8.5;

// The bough that reaches out of the crown for the mermaid to sit on.
constexpr QPointF kBoughSpine[] = {{472, 268}, {430, 250}, {380, 236},
                                   {330, 228}, {280, 216}, {236, 200}};
constexpr Tapered kBough{kBoughSpine, 22, 5};
constexpr QPointF kBoughLight[] = {{450, 254}, {380, 232}, {300, 219}, {250, 203}};
constexpr QPointF kTwigSpine[] = {{300, 222}, {286, 236}, {280, 250}};
constexpr Tapered kTwig{kTwigSpine, 4, 1.5};

struct Lobe {
  qreal x, y, r;
};

// The crown's silhouette; the gap at the upper left leaves sky round the
// mermaid's branch.
constexpr Lobe kCrown[] = {
    {430, 62, 56},  {505, 44, 60},  {585, 62, 56},  {650, 100, 54}, {345, 92, 46},  {290, 118, 34},
    {700, 150, 52}, {720, 208, 44}, {668, 250, 42}, {606, 270, 38}, {548, 262, 40}, {420, 160, 56},
    {490, 130, 66}, {575, 150, 66}, {625, 200, 56}, {520, 205, 58}, {440, 226, 42}, {395, 205, 34},
    {232, 196, 22}, {214, 214, 16}, {258, 206, 16}, {402, 256, 24}, {470, 268, 26}};

QImage WaveTile() {
  QImage tile(layout::kWaveTile, QImage::Format_RGB32);
  tile.fill(ink::kSea);
  QPainter p(&tile);
  Prepare(p);
  // Crests on a brick lattice (16, 4) x (0, 8), drawn with their wrapped copies.
  for (int cx = -32; cx <= 32; cx += 16) {
    for (int cy = -8; cy <= 16; cy += 8) {
      const qreal y = cy + ((cx / 16) % 2 != 0 ? 4 : 0) + 3;
      const QPointF at(cx, y);
      QPainterPath crest(at + kWaveCrest[0]);
      crest.quadTo(at + kWaveCrest[1], at + kWaveCrest[2]);
      Stroke(p, crest.translated(0, 1.2), ink::kSeaDeep, 1.2);
      Stroke(p, crest, ink::kWave, 1.4);
      Ellipse(p, Placed(kWaveFoam, at), ink::kFoam);
    }
  }
  return tile;
}

QImage MeadowTile() {
  QImage tile(layout::kHutGrid, layout::kHutGrid, QImage::Format_RGB32);
  tile.fill(ink::kMeadow);
  for (const Speck& speck : kMeadowSpecks) tile.setPixel(speck.at, speck.colour);
  return tile;
}

QPainterPath Shoreline() {
  return SmoothOpen(kShoreline);
}

QPainterPath FarShore() {
  return SmoothOpen(kFarShore);
}

QPainterPath Land() {
  QPainterPath land = Shoreline().toReversed();
  land.connectPath(FarShore());
  land.lineTo(kLandCorner);
  land.closeSubpath();
  return land;
}

// Decorations keep out of the hut's box, whose grass must stay a pure pattern.
void KeepOutOfHutBox(QPainter& p) {
  p.setClipRegion(QRegion(layout::kOak) - QRegion(layout::kHutBox));
}

void PaintCloud(QPainter& p, QPointF at, qreal size) {
  for (const Puff& puff : kPuffs) {
    Ellipse(p, at + QPointF(puff.dx, puff.dy + 5) * size, puff.r * size, puff.r * 0.8 * size,
            ink::kCloudShade);
  }
  for (const Puff& puff : kPuffs) {
    Ellipse(p, at + QPointF(puff.dx - 1, puff.dy) * size, puff.r * size, puff.r * 0.75 * size,
            ink::kCloud);
  }
}

void PaintSky(QPainter& p) {
  QLinearGradient sky(0, 0, 0, kHorizon);
  sky.setColorAt(0, QColor::fromRgb(ink::kSkyTop));
  sky.setColorAt(1, QColor::fromRgb(ink::kSkyLow));
  p.fillRect(QRect(0, 0, layout::kOak.width(), kHorizon + 2), sky);
  for (const Cloud& cloud : kClouds) PaintCloud(p, cloud.at, cloud.size);
}

void PaintSea(QPainter& p) {
  p.fillRect(QRect(0, kHorizon, layout::kOak.width(), layout::kOak.height() - kHorizon),
             QBrush(WaveTile()));
  // The far water pales towards the horizon, well above the knights' waters.
  const int haze_end = layout::kKnightWaters.top() - 10;
  QLinearGradient haze(0, kHorizon, 0, haze_end);
  QColor far = QColor::fromRgb(ink::kSeaFar);
  haze.setColorAt(0, far);
  far.setAlpha(0);
  haze.setColorAt(1, far);
  p.fillRect(QRect(0, kHorizon, layout::kOak.width(), haze_end - kHorizon), haze);
  Line(p, {0, kHorizon + 0.5}, {700, kHorizon + 0.5}, ink::kSeaDeep, 1);
}

void PaintLand(QPainter& p) {
  const QPainterPath land = Land();
  Stroke(p, Shoreline(), ink::kFoam, 10);
  p.fillPath(land, QBrush(MeadowTile()));
  p.save();
  p.setClipPath(land);
  Stroke(p, Shoreline(), ink::kSandShade, 30);
  Stroke(p, Shoreline().translated(-2, -1), ink::kSand, 26);
  p.restore();
  Stroke(p, Shoreline().translated(-5, 0), ink::kFoam, 2.5);
}

void PaintTree(QPainter& p, qreal x, qreal base, qreal height, QRgb colour) {
  QPainterPath fir;
  fir.moveTo(x, base - height);
  for (int tier = 1; tier <= 3; ++tier) {
    const qreal y = base - height + height * tier / 3.3;
    const qreal half = 4 + tier * 3.5;
    fir.lineTo(x + half, y);
    fir.lineTo(x + half * 0.45, y - 2);
  }
  fir.lineTo(x + 2, base);
  fir.lineTo(x - 2, base);
  for (int tier = 3; tier >= 1; --tier) {
    const qreal y = base - height + height * tier / 3.3;
    const qreal half = 4 + tier * 3.5;
    fir.lineTo(x - half * 0.45, y - 2);
    fir.lineTo(x - half, y);
  }
  fir.closeSubpath();
  Fill(p, fir, colour);
}

void PaintForest(QPainter& p) {
  p.save();
  KeepOutOfHutBox(p);
  const qreal shore_from = kFarShore[0].x();
  const qreal shore_across = std::end(kFarShore)[-1].x() - shore_from;
  for (int row = 0; row < static_cast<int>(std::size(kForestRows)); ++row) {
    const TreeRow& trees = kForestRows[row];
    for (int x = trees.first_x; x < kForestEnd; x += kTreeSpacing) {
      const unsigned h = Scatter(static_cast<unsigned>(x * 3 + row));
      const qreal shore = std::clamp((x - shore_from) / shore_across, 0.0, 1.0);
      const qreal base = FarShore().pointAtPercent(shore).y();
      PaintTree(p, x, base + kTreeFoot + trees.sink,
                kTreeHeight + h % kTreeHeightScatter - trees.shrink, trees.colour);
    }
  }
  p.restore();
}

QRgb BandRow(int row) {
  const int r = row - layout::kWalkBand.top();
  for (const BandStripe& stripe : kPathBand) {
    if (r < stripe.below) return stripe.colour;
  }
  return ink::kGrass;
}

void PaintPath(QImage& image) {
  const QRect band = layout::kWalkBand;
  for (int y = band.top(); y <= band.bottom(); ++y) {
    const int r = y - band.top();
    const double bulge = std::sqrt(
        std::max(0.0, 1.0 - std::pow((r - kPathBulgeMiddleRow) / kPathBulgeHalfHeight, 2)));
    const int left = kPathLeft - static_cast<int>(kPathBulgeLeft * bulge);
    const int right = band.right() + kPathBeyondBand + static_cast<int>(kPathBulgeRight * bulge);
    for (int x = left; x <= right; ++x) image.setPixel(x, y, BandRow(y));
  }
}

void PaintTuft(QPainter& p, QPointF at, qreal size, QRgb colour) {
  for (const qreal lean : kTuftLeans) {
    QPainterPath blade(at + QPointF(lean * 3, 0));
    blade.quadTo(at + QPointF(lean * 4 * size, -5 * size),
                 at + QPointF(lean * 9 * size, -9 * size));
    Stroke(p, blade, colour, 1.3);
  }
}

QPointF StrewnPlace(const QRect& area, unsigned h) {
  return QPointF(area.left() + h % area.width(), area.top() + (h >> 12) % area.height());
}

void PaintForeground(QPainter& p) {
  p.save();
  KeepOutOfHutBox(p);
  p.setClipPath(Land(), Qt::IntersectClip);
  for (int i = 0; i < kMeadowFlowers.count; ++i) {
    const unsigned h = Scatter(static_cast<unsigned>(i) + kMeadowFlowers.seed);
    const QPointF at = StrewnPlace(kMeadowFlowers.area, h);
    PaintTuft(p, at + kFlowerTuft, 1.2, i % 2 == 0 ? ink::kGrassDark : ink::kGrass);
    if (i % 3 == 0) continue;
    const unsigned petal = (h >> 8) % std::size(kPetals);
    Line(p, kFlowerStem.translated(at), ink::kGrassDark, 1.4);
    Ellipse(p, at, kFlowerRadius, kFlowerRadius, kPetals[petal]);
    Ellipse(p, at, kFlowerHeartRadius, kFlowerHeartRadius,
            petal == 3 ? ink::kFlowerRed : ink::kFlowerYellow);
  }
  for (int i = 0; i < kClearingTufts.count; ++i) {
    const unsigned h = Scatter(static_cast<unsigned>(i) + kClearingTufts.seed);
    PaintTuft(p, StrewnPlace(kClearingTufts.area, h), 1.0, ink::kGrassDark);
  }
  p.restore();
}

void PaintTrunk(QPainter& p) {
  const QPainterPath trunk = SmoothClosed(kTrunk);
  FillOutlined(p, trunk, ink::kBark, ink::kBarkDark, 3);
  p.save();
  p.setClipPath(trunk);
  Stroke(p, SmoothOpen(kTrunkLight), ink::kBarkLight, 12);
  for (const auto& furrow : kBarkFurrows) Stroke(p, SmoothOpen(furrow), ink::kBarkDark, 1.6);
  Ellipse(p, kKnot, ink::kBarkDark);
  Ellipse(p, kKnotHole, ink::kOutline);
  p.restore();
}

void PaintChain(QPainter& p) {
  for (const auto& turn : kChainTurns) ChainAlong(p, SmoothOpen(turn), kChainLinkSpacing);
  ChainAlong(p, SmoothOpen(kChainEnd), kChainLinkSpacing);
}

void PaintMermaidBough(QPainter& p) {
  FillOutlined(p, Taper(kBough), ink::kBark, ink::kBarkDark, 2);
  Stroke(p, SmoothOpen(kBoughLight), ink::kBarkLight, 2.5);
  FillOutlined(p, Taper(kTwig), ink::kBark, ink::kBarkDark, 1);
}

// A leafy clump: an ellipse with a scalloped rim of smaller puffs.
void FillClump(QPainter& p, QPointF centre, qreal rx, qreal ry, qreal puff, QRgb colour,
               unsigned seed) {
  Ellipse(p, centre, rx - puff * 0.6, ry - puff * 0.6, colour);
  const int puffs = std::max(6, static_cast<int>(6.3 * (rx + ry) / 2 / puff * 0.8));
  for (int i = 0; i < puffs; ++i) {
    const unsigned h = Scatter(seed * 131u + static_cast<unsigned>(i));
    const double a = 6.2832 * (i + (h % 100) / 250.0) / puffs;
    const qreal r = puff * (0.8 + (h >> 8) % 40 / 100.0);
    Ellipse(p, centre + QPointF(std::cos(a) * (rx - r * 0.8), std::sin(a) * (ry - r * 0.8)), r, r,
            colour);
  }
}

void PaintCrown(QPainter& p) {
  unsigned seed = 0;
  for (const Lobe& l : kCrown) {
    FillClump(p, {l.x + 3, l.y + 5}, l.r + 5, l.r * 0.9 + 5, 9, ink::kLeafDeep, ++seed);
  }
  for (const Lobe& l : kCrown) FillClump(p, {l.x, l.y}, l.r, l.r * 0.9, 8, ink::kLeafDark, ++seed);
  for (const Lobe& l : kCrown) {
    FillClump(p, {l.x - l.r * 0.12, l.y - l.r * 0.16}, l.r * 0.78, l.r * 0.66, 7, ink::kLeaf,
              ++seed);
  }
  for (const Lobe& l : kCrown) {
    FillClump(p, {l.x - l.r * 0.3, l.y - l.r * 0.34}, l.r * 0.4, l.r * 0.32, 5, ink::kLeafLight,
              ++seed);
  }
}

}  // namespace

QImage PaintOak() {
  QImage oak(layout::kOak.size(), QImage::Format_RGB32);
  {
    QPainter p(&oak);
    Prepare(p);
    PaintSky(p);
    PaintSea(p);
    PaintForest(p);
    PaintLand(p);
    PaintForeground(p);
    PaintTrunk(p);
    PaintMermaidBough(p);
    PaintCrown(p);
    PaintChain(p);
  }
  // Last, so that nothing drawn above spills into the walking cats' band.
  PaintPath(oak);
  return oak;
}

}  // namespace painter

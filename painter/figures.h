#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>

#include "bmp_writer.h"
#include "palette.h"

namespace painter {

enum class Facing { Right, Left };
enum class Stride { Open, Closed };

// The scene's backdrop; every sprite below paints itself over the oak's own
// pixels beneath it, so that no sprite shows as a box.
QImage PaintOak();

// The cat's face, looking at the viewer, centred on `at`, scaled by `scale`.
void PaintCatFace(QPainter& painter, QPointF at, qreal scale);

QImage PaintSittingCat(const QImage& oak);
QImage PaintWalkingCat(const QImage& oak, Facing facing, Stride stride);
QImage PaintHut(const QImage& oak, Stride stride);
QImage PaintKnight(const QImage& oak);
QImage PaintSeaUncle(const QImage& oak);
QImage PaintMermaid(const QImage& oak);

// Small pictures limited to sixteen colours.
inline constexpr Palette16 kAboutPalette{
    ink::kOutline,   ink::kSkyTop, ink::kSkyLow,   ink::kSea,      ink::kSand, ink::kMeadow,
    ink::kGrassDark, ink::kLeaf,   ink::kLeafDark, ink::kBark,     ink::kGold, ink::kCatFur,
    ink::kCatStripe, ink::kCatEye, ink::kWhite,    ink::kFlowerRed};
QImage PaintAboutPicture();
inline constexpr Palette16 kIconPalette{
    0xFF000000,     ink::kOutline, ink::kCatFur, ink::kCatStripe, ink::kCatLight, ink::kCatEye,
    ink::kPupil,    ink::kCatNose, ink::kWhite,  ink::kGold,      ink::kGoldDark, ink::kLeaf,
    ink::kLeafDark, ink::kSkyTop,  ink::kSkyLow, ink::kBark};
// The cat's face at any size; at 32 pixels it keeps to kIconPalette.
QImage PaintIcon(int size);

}  // namespace painter

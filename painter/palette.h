/*
 * Defines the scene's colours as compile-time constants in Qt's 0xAARRGGBB layout, each with alpha
 * FF. Painters pass them to fills and strokes, while MeadowTile and PaintPath write them straight
 * into pixels. Several colours serve more than one drawing, so a change to one value shows in each
 * of them.
 */
#pragma once

#include <QRgb>

// Every colour the scene's pictures use, by what it paints.
namespace painter::ink {

// PaintSky blends from this colour at row 0 to kSkyLow at the horizon.
inline constexpr QRgb kSkyTop = 0xFF7FB6E8;
inline constexpr QRgb kSkyLow = 0xFFDCEEF7;
inline constexpr QRgb kCloud = 0xFFFFFFFF;
inline constexpr QRgb kCloudShade = 0xFFD6E4F0;
// PaintSea lays this opaque at the horizon and fades its alpha to 0, so the waves show through
// gradually.
inline constexpr QRgb kSeaFar = 0xFF6FA9CF;
inline constexpr QRgb kSea = 0xFF2F7FB5;
inline constexpr QRgb kSeaDeep = 0xFF1F6296;
inline constexpr QRgb kWave = 0xFF5E9FD0;
inline constexpr QRgb kFoam = 0xFFE8F4FA;
inline constexpr QRgb kSand = 0xFFE9D39A;
inline constexpr QRgb kSandShade = 0xFFD2B775;
inline constexpr QRgb kFarLand = 0xFF8FB68A;
inline constexpr QRgb kForest = 0xFF3E7A4A;
inline constexpr QRgb kForestDark = 0xFF2C5E39;
// Fills the meadow tile and also the top two rows of the walking band, which ties the band's edge
// to the grass around it.
inline constexpr QRgb kMeadow = 0xFF86C25A;
inline constexpr QRgb kMeadowDot = 0xFF79B550;
inline constexpr QRgb kGrass = 0xFF6DAE45;
inline constexpr QRgb kGrassDark = 0xFF4F8F33;
inline constexpr QRgb kGrassLight = 0xFFA2D46E;
inline constexpr QRgb kPath = 0xFFE2C58E;
// Besides striping the path, this is the shadow under both cats, so it has to stay darker than
// kPath to show.
inline constexpr QRgb kPathShade = 0xFFCDAA6C;
inline constexpr QRgb kPathEdge = 0xFFA98650;
inline constexpr QRgb kBark = 0xFF7A5230;
inline constexpr QRgb kBarkDark = 0xFF553719;
inline constexpr QRgb kBarkLight = 0xFF9C7146;
// PaintCrown layers kLeafDeep, kLeafDark, kLeaf and kLeafLight in that order. Their green parts
// rise from 52 through 6B and 8F to B2 in hex, so each layer looks more brightly lit than the one
// it covers.
inline constexpr QRgb kLeaf = 0xFF3F8F3A;
inline constexpr QRgb kLeafDark = 0xFF2A6B2C;
inline constexpr QRgb kLeafDeep = 0xFF1E5224;
inline constexpr QRgb kLeafLight = 0xFF69B24F;
inline constexpr QRgb kLeafSun = 0xFF93CC63;
inline constexpr QRgb kGold = 0xFFF2C230;
inline constexpr QRgb kGoldDark = 0xFFB07F12;
inline constexpr QRgb kGoldLight = 0xFFFFEB8A;
inline constexpr QRgb kOutline = 0xFF2B1D14;
inline constexpr QRgb kCatFur = 0xFF8C8F99;
inline constexpr QRgb kCatStripe = 0xFF5C5F69;
inline constexpr QRgb kCatLight = 0xFFD9DBE0;
inline constexpr QRgb kCatEye = 0xFF9CD13B;
inline constexpr QRgb kCatNose = 0xFFE38A9A;
inline constexpr QRgb kPupil = 0xFF151515;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kLog = 0xFFA0693A;
inline constexpr QRgb kLogDark = 0xFF70461F;
inline constexpr QRgb kLogLight = 0xFFC38B52;
inline constexpr QRgb kThatch = 0xFFC9A24A;
inline constexpr QRgb kThatchDark = 0xFF9A7A2E;
inline constexpr QRgb kWindow = 0xFFFFE08A;
inline constexpr QRgb kShutter = 0xFF3B7FC4;
inline constexpr QRgb kChickenLeg = 0xFFE8A33A;
inline constexpr QRgb kChickenLegDark = 0xFFB4741C;
inline constexpr QRgb kSteel = 0xFFB9C3CC;
inline constexpr QRgb kSteelDark = 0xFF6E7B88;
inline constexpr QRgb kSteelLight = 0xFFEEF3F7;
inline constexpr QRgb kMail = 0xFF8D98A3;
inline constexpr QRgb kShield = 0xFFC8322E;
inline constexpr QRgb kSkin = 0xFFF2C9A5;
inline constexpr QRgb kSkinShade = 0xFFD9A57E;
inline constexpr QRgb kBeard = 0xFFE9EEF2;
inline constexpr QRgb kBeardShade = 0xFFB8C2CC;
inline constexpr QRgb kRobe = 0xFF2F5F9E;
inline constexpr QRgb kHair = 0xFF3D7F63;
inline constexpr QRgb kHairLight = 0xFF5FA583;
inline constexpr QRgb kTail = 0xFF2DA79A;
inline constexpr QRgb kTailDark = 0xFF1C7A72;
inline constexpr QRgb kTailLight = 0xFF7ED9C9;
inline constexpr QRgb kFlowerRed = 0xFFE2463C;
inline constexpr QRgb kFlowerBlue = 0xFF5D7FE0;
inline constexpr QRgb kFlowerWhite = 0xFFFFFBF0;
// The last of the petal colours, index 3 in kPetals. PaintForeground gives that flower a red
// heart, since the usual yellow one would vanish on it.
inline constexpr QRgb kFlowerYellow = 0xFFFFD43B;

}  // namespace painter::ink

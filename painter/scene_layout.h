#pragma once

#include <QRect>

#include "scene/design.h"

// Where the scene's moving and fixed sprites stand on the oak picture.
namespace painter::layout {

inline QRect DesignRect(scene::SpriteId id) {
  const scene::SpriteDesign& d = scene::DesignOf(id);
  return {d.left, d.top, d.width, d.height};
}

inline const QRect kOak = DesignRect(scene::SpriteId::Image5);
inline const QRect kSittingCat = DesignRect(scene::SpriteId::kis6);
inline const QRect kMermaid = DesignRect(scene::SpriteId::mermaid2);
inline const QRect kUncle = DesignRect(scene::SpriteId::solider5);
inline constexpr QSize kCatSize{97, 97};
inline constexpr QSize kHutSize{97, 97};
inline constexpr QSize kKnightSize{50, 121};  // taller than any place that shows it
inline constexpr QSize kUncleSize{49, 121};

// The farthest left edges the walk reaches: on its first lap, from the start
// value, it overshoots each end of the track by less than a step.
constexpr int WalkFarthest(int step) {
  int left = scene::kCatStartPos;
  while (left > scene::kTrackLeftEnd && left < scene::kTrackRightEnd) left += step;
  return left;
}

// Every left edge the walking cats take lies in this band at top kCatStartPos:
// each row of it is one colour along its length, so a frame fits anywhere on it.
inline constexpr QRect kWalkBand{QPoint(WalkFarthest(-scene::kCatStep), scene::kCatStartPos),
                                 QPoint(WalkFarthest(scene::kCatStep) + kCatSize.width(),
                                        scene::kCatStartPos + kCatSize.height() - 1)};
// The hut wanders with its top-left corner on a kHutGrid grid inside this box;
// the grass there repeats every kHutGrid pixels both ways.
inline constexpr QRect kHutBox{QPoint(scene::kHouseLeftLimit, scene::kHouseTopLimit),
                               QPoint(scene::kHouseRightLimit + kHutSize.width() - 1,
                                      scene::kHouseBottomLimit + kHutSize.height())};
inline constexpr int kHutGrid = scene::kHouseStep;
// The knight's four places are 32 apart across and 24 or 16 up: waves that
// repeat every 32 pixels across and 8 down look the same under each of them.
inline constexpr QSize kWaveTile{32, 8};
inline constexpr QRect kKnightWaters{0, 352, 146, 497 - 352 + 1};

}  // namespace painter::layout

#pragma once

#include <QRect>

#include "design.h"

// Where the scene's moving and fixed sprites stand on the oak picture.
namespace pictures::layout {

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

// The walking cats' left edges run over 168..668 at top 408: every row of this
// band is one colour along its length, so a frame fits anywhere on it.
inline constexpr QRect kWalkBand{168, 408, 765 - 168 + 1, 97};
// The hut wanders with its top-left corner on a 5-pixel grid inside this box;
// the grass there repeats every 5 pixels both ways.
inline constexpr QRect kHutBox{800, 250, 1017 - 800, 497 - 250 + 1};
inline constexpr int kHutGrid = 5;
// The knight's four places are 32 apart across and 24 or 16 up: waves that
// repeat every 32 pixels across and 8 down look the same under each of them.
inline constexpr QSize kWaveTile{32, 8};
inline constexpr QRect kKnightWaters{0, 352, 146, 497 - 352 + 1};

}  // namespace pictures::layout

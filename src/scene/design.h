#pragma once

// The design's names, kept as the design gives them; what each one is:
//
// Main window
//   TForm2 / Form2      the main window's class / the one main window (nullptr once it is gone)
//   Image5              the background: the green oak by the sea with its golden chain
//   kis6                the learned cat sitting at the oak's foot, until a walk starts
//   kis1, kis2          the cat walking right (the song), frames A and B, swapped every step
//   kis3, kis4          the cat walking left (the tale), frames A and B, swapped every step
//   house1, house2      the hut on chicken legs, frames A and B, swapped as it wanders
//   solider1..solider5  the knights rising from the sea, one place each, shown one at a time
//   mermaid2            the mermaid on the branches, shown and hidden: she blinks
//   Panel1              the control panel along the bottom, above every sprite
//   Label1              the panel's caption "скорость кошки" beside the speed field
//   Button5             "ОБ АВТОРЕ": opens the about window
//   Button1             "ПЕСНЯ" (song): the cat walks right
//   Button2             "СКАЗКА" (tale): the cat walks left
//   SpinEdit1           the cat's speed in steps per second
//   Button3             "ВЫХОД": closes the main window and ends the program
//   Timer1              the walk: one step of the cat per tick
//   Timerhouse          the hut: one zig-zag step and a frame swap per tick
//   Timersolider        the knights: the next one shown per tick
//   Timermermaid        the mermaid: shown or hidden per tick
// About window
//   TForm4 / Form4      the about window's class / the one about window (nullptr once it is gone)
//   Label1              the author's line "Ольмарка 2007а"
//   Image1              the small picture of the oak and the cat
//   Button1             "OK": closes the about window
// State variables (members of scene::Scene, scene.h)
//   WalkStarted         a walk command has been given; the speed field acts only after that
//   WalkLeft            the walk's direction: left (the tale) or right (the song)
//   CatStartLeft        the left edge start-up gives every cat
//   CatPos              the top edge start-up gives every cat, then the walking cat's left edge
//   HouseX, HouseY      the hut's top-left corner
//   HouseLeftward       the hut's next step goes left (else right)
//   HouseUpward         the hut's next step goes up (else down)
//   SoldierIndex        which knight (1 to 5) the last tick found shown

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scene/picture_files.h"

namespace scene {

// The main window's sprites, bottom of the stacking order first.
enum class SpriteId : std::size_t {
  kis1,
  kis2,
  kis3,
  kis4,
  Image5,
  kis6,
  house2,
  house1,
  solider1,
  solider2,
  solider3,
  solider4,
  solider5,
  mermaid2,
};
inline constexpr std::size_t kSpriteCount = 14;

struct SpriteDesign {
  SpriteId id;
  std::string_view name;
  int left;
  int top;
  int width;
  int height;
};

// The window's layout: design place and size of every sprite, in stacking
// order. Every sprite is shown at design.
inline constexpr std::array<SpriteDesign, kSpriteCount> kSpriteDesign{{
    {SpriteId::kis1, "kis1", 660, 408, 97, 97},
    {SpriteId::kis2, "kis2", 500, 408, 97, 97},
    {SpriteId::kis3, "kis3", 500, 380, 97, 97},
    {SpriteId::kis4, "kis4", 500, 400, 97, 97},
    {SpriteId::Image5, "Image5", 0, 0, 1017, 633},
    {SpriteId::kis6, "kis6", 430, 408, 97, 97},
    {SpriteId::house2, "house2", 850, 350, 97, 97},
    {SpriteId::house1, "house1", 850, 350, 97, 97},
    {SpriteId::solider1, "solider1", 0, 408, 50, 89},
    {SpriteId::solider2, "solider2", 32, 384, 50, 105},
    {SpriteId::solider3, "solider3", 64, 368, 50, 113},
    {SpriteId::solider4, "solider4", 96, 352, 49, 121},
    {SpriteId::solider5, "solider5", 128, 336, 49, 121},
    {SpriteId::mermaid2, "mermaid2", 249, 119, 145, 145},
}};

enum class TimerId : std::size_t { Timer1, Timerhouse, Timersolider, Timermermaid };
inline constexpr std::size_t kTimerCount = 4;

struct TimerDesign {
  TimerId id;
  std::string_view name;
  std::uint32_t interval;  // milliseconds; every timer is enabled at design
};

inline constexpr std::array<TimerDesign, kTimerCount> kTimerDesign{{
    {TimerId::Timer1, "Timer1", 800},
    {TimerId::Timerhouse, "Timerhouse", 800},
    {TimerId::Timersolider, "Timersolider", 500},
    {TimerId::Timermermaid, "Timermermaid", 700},
}};

// The walking cat's track: from the second lap on, its left edge runs from
// kTrackLeftEnd to kTrackRightEnd in steps of kCatStep and jumps to the other
// end at either end. The first lap starts from kCatStartPos, which start-up
// also gives every cat as its top edge.
inline constexpr std::int32_t kTrackLeftEnd = 180;
inline constexpr std::int32_t kTrackRightEnd = 660;
inline constexpr std::int32_t kCatStep = 20;
inline constexpr std::int32_t kCatStartLeft = 430;
inline constexpr std::int32_t kCatStartPos = 408;

// The house's box: its top-left corner zig-zags within these limits, one
// kHouseStep on each axis per tick, starting from (kHouseStartX, kHouseStartY).
inline constexpr std::int32_t kHouseLeftLimit = 800;
inline constexpr std::int32_t kHouseRightLimit = 920;
inline constexpr std::int32_t kHouseTopLimit = 250;
inline constexpr std::int32_t kHouseBottomLimit = 400;
inline constexpr std::int32_t kHouseStep = 5;
inline constexpr std::int32_t kHouseStartX = 850;
inline constexpr std::int32_t kHouseStartY = 350;

struct PictureLoad {
  SpriteId sprite;
  std::string_view file;
};

// Start-up loads the pictures in this order; the soldier picture is read once
// for each sprite that shows it.
inline constexpr std::array<PictureLoad, 14> kPictureLoads{{
    {SpriteId::Image5, "oak.bmp"},
    {SpriteId::solider1, "solider.bmp"},
    {SpriteId::solider2, "solider.bmp"},
    {SpriteId::mermaid2, "mermaid2.bmp"},
    {SpriteId::solider3, "solider.bmp"},
    {SpriteId::solider4, "solider.bmp"},
    {SpriteId::solider5, "solider1.bmp"},
    {SpriteId::kis1, "kis1.bmp"},
    {SpriteId::kis2, "kis2.bmp"},
    {SpriteId::house1, "house1.bmp"},
    {SpriteId::house2, "house2.bmp"},
    {SpriteId::kis3, "kis3.bmp"},
    {SpriteId::kis4, "kis4.bmp"},
    {SpriteId::kis6, "kis.bmp"},
}};

constexpr const SpriteDesign& DesignOf(SpriteId id) {
  return kSpriteDesign[static_cast<std::size_t>(id)];
}

}  // namespace scene

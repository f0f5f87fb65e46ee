/*
 * Animates the scene: start-up places the sprites and loads their pictures, then four timers move,
 * swap or blink them, while the buttons and the speed field steer the cat. The constructor only
 * hooks up the timers; FormCreate sets the positions and visibility that the ticks build on. The
 * hut and the walking cat have two frames each, and toggling both swaps them, which works as long
 * as exactly one was visible before.
 */
#include "scene.h"

#include <string>

namespace scene {
namespace {

struct SoldierChange {
  SpriteId hide;
  SpriteId show;
};

// Indexed by SoldierIndex - 1: the procession hides the last soldier found
// shown and shows the next one.
constexpr std::array<SpriteId, 5> kSoldiers{SpriteId::solider1, SpriteId::solider2,
                                            SpriteId::solider3, SpriteId::solider4,
                                            SpriteId::solider5};
// Each row hides the soldier at the same index of kSoldiers, and the last row wraps round to the
// first.
constexpr std::array<SoldierChange, 5> kProcession{{
    {SpriteId::solider1, SpriteId::solider2},
    {SpriteId::solider2, SpriteId::solider3},
    {SpriteId::solider3, SpriteId::solider4},
    {SpriteId::solider4, SpriteId::solider5},
    {SpriteId::solider5, SpriteId::solider1},
}};

}  // namespace

// Milliseconds per step, 1000 / n rounded to the nearest with ties going to the even number. For 7
// the quotient is 142 and the remainder 6; 12 is more than 7, so the result is 143. For 16 it is
// 62 remainder 8, a tie, and 62 stays. Zero and negative speeds give 0 before the division, and
// speeds from 2000 up also round to 0.
std::uint32_t WalkInterval(std::int32_t steps_per_second) {
  if (steps_per_second <= 0) return 0;
  const auto n = static_cast<std::uint32_t>(steps_per_second);
  const std::uint32_t quotient = 1000 / n;
  const std::uint32_t twice_remainder = 2 * (1000 % n);
  if (twice_remainder > n || (twice_remainder == n && quotient % 2 == 1)) return quotient + 1;
  return quotient;
}

// The handlers capture this, so the scene has to stay at its address while the timers can tick.
Scene::Scene(const Sprites& sprites, const Timers& timers) : sprites_(sprites), timers_(timers) {
  Get(TimerId::Timer1).SetOnTimer([this] { Timer1Timer(); });
  Get(TimerId::Timerhouse).SetOnTimer([this] { TimerhouseTimer(); });
  Get(TimerId::Timersolider).SetOnTimer([this] { TimersoliderTimer(); });
  Get(TimerId::Timermermaid).SetOnTimer([this] { TimermermaidTimer(); });
}

// Good for start-up only: once the cat walks, CatPos holds its left edge and no longer a top.
void Scene::PlaceCat(SpriteId id) {
  Get(id).SetLeft(CatStartLeft);
  Get(id).SetTop(CatPos);
}

void Scene::FormCreate() {
  WalkStarted = false;
  CatStartLeft = kCatStartLeft;
  CatPos = kCatStartPos;
  HouseX = kHouseStartX;
  HouseY = kHouseStartY;
  HouseLeftward = true;

  Get(SpriteId::mermaid2).SetVisible(false);
  Get(SpriteId::solider1).SetVisible(true);
  Get(SpriteId::solider2).SetVisible(false);
  Get(SpriteId::solider3).SetVisible(false);
  Get(SpriteId::solider4).SetVisible(false);
  Get(SpriteId::solider5).SetVisible(false);

  PlaceCat(SpriteId::kis1);
  Get(SpriteId::kis1).SetVisible(false);
  PlaceCat(SpriteId::kis2);
  Get(SpriteId::kis2).SetVisible(false);
  Get(SpriteId::house1).SetLeft(HouseX);
  Get(SpriteId::house1).SetTop(HouseY);
  Get(SpriteId::house1).SetVisible(true);
  Get(SpriteId::house2).SetLeft(HouseX);
  Get(SpriteId::house2).SetTop(HouseY);
  Get(SpriteId::house2).SetVisible(false);
  PlaceCat(SpriteId::kis3);
  Get(SpriteId::kis3).SetVisible(false);
  PlaceCat(SpriteId::kis4);

  // A failed load ends start-up here, leaving the walk timer running as the
  // design has it.
  for (const PictureLoad& load : kPictureLoads) {
    Get(load.sprite).LoadFromFile(std::string(load.file));
  }

  Get(SpriteId::kis4).SetVisible(false);
  PlaceCat(SpriteId::kis6);
  Get(SpriteId::kis6).SetVisible(true);
  WalkLeft = true;
  // The walk waits for Button1Click or Button2Click to start this timer.
  Get(TimerId::Timer1).SetEnabled(false);
  Get(TimerId::Timerhouse).SetEnabled(true);
}

// Leaves one right-walking frame visible for the ticks to swap. CatPos is kept, so a change of
// direction carries on from the same spot; on the very first walk the cat stands at 430 until the
// first tick moves it to 428.
void Scene::Button1Click() {
  WalkStarted = true;
  Get(SpriteId::kis1).SetVisible(true);
  Get(SpriteId::kis6).SetVisible(false);
  Get(SpriteId::kis2).SetVisible(false);
  Get(SpriteId::kis3).SetVisible(false);
  Get(SpriteId::kis4).SetVisible(false);
  WalkLeft = false;
  Get(TimerId::Timer1).SetEnabled(true);
}

void Scene::Button2Click() {
  WalkStarted = true;
  Get(SpriteId::kis6).SetVisible(false);
  Get(SpriteId::kis1).SetVisible(false);
  Get(SpriteId::kis2).SetVisible(false);
  Get(SpriteId::kis3).SetVisible(true);
  Get(SpriteId::kis4).SetVisible(false);
  WalkLeft = true;
  Get(TimerId::Timer1).SetEnabled(true);
}

void Scene::Timer1Timer() {
  if (WalkLeft) {
    WalkLeftStep();
  } else {
    WalkRightStep();
  }
}

// CatPos keeps the start-up value 408 it was given as the cats' top edge, so
// the first walk starts from x 408, not from the sitting cat's 430.
void Scene::WalkLeftStep() {
  // The first lap steps from 408 down to 188 and then 168, missing 180 exactly, so the test has to
  // be <=. Later laps run from 660 to 180 in 24 steps. The jump itself swaps no frames.
  if (CatPos <= kTrackLeftEnd) {
    CatPos = kTrackRightEnd;
  } else {
    // The design stacks the walking frames below the background Image5, so they have to be raised
    // to be seen.
    Get(SpriteId::kis3).BringToFront();
    Get(SpriteId::kis4).BringToFront();
    Get(SpriteId::kis3).Toggle();
    CatPos -= kCatStep;
    Get(SpriteId::kis4).Toggle();
  }
  MoveWalkingFrames();
}

void Scene::WalkRightStep() {
  // Going right, the first lap reaches 648 and then 668, past the end at 660, before it jumps to
  // 180.
  if (CatPos >= kTrackRightEnd) {
    CatPos = kTrackLeftEnd;
  } else {
    Get(SpriteId::kis1).BringToFront();
    Get(SpriteId::kis2).BringToFront();
    CatPos += kCatStep;
    Get(SpriteId::kis1).Toggle();
    Get(SpriteId::kis2).Toggle();
  }
  MoveWalkingFrames();
}

void Scene::MoveWalkingFrames() {
  // Hidden frames move along too, so whichever pair is shown next is already in place.
  for (SpriteId id : {SpriteId::kis3, SpriteId::kis1, SpriteId::kis2, SpriteId::kis4}) {
    Get(id).SetLeft(CatPos);
  }
}

void Scene::SpinEdit1Change(std::int32_t speed) {
  // Until a walk button is pressed the speed is ignored, and typing one cannot set the cat off.
  if (!WalkStarted) return;
  stage::Timer& walk = Get(TimerId::Timer1);
  // A speed of 5 gives 200 ms per step. Zero or less pauses the walk, and a later positive speed
  // resumes it.
  if (speed > 0) {
    walk.SetEnabled(true);
    walk.SetInterval(WalkInterval(speed));
  } else {
    walk.SetEnabled(false);
  }
}

void Scene::TimerhouseTimer() {
  // The turns test for equality, so the start and the limits must lie a whole number of
  // kHouseSteps apart: from 850 the hut reaches 800 in ten steps, and the next tick turns it to
  // 805. Turning before the step keeps it inside the box.
  if (HouseX == kHouseRightLimit && !HouseLeftward) HouseLeftward = true;
  if (HouseX == kHouseLeftLimit && HouseLeftward) HouseLeftward = false;
  if (HouseY == kHouseBottomLimit && !HouseUpward) HouseUpward = true;
  if (HouseY == kHouseTopLimit && HouseUpward) HouseUpward = false;
  HouseStep();
}

void Scene::HouseStep() {
  HouseX += HouseLeftward ? -kHouseStep : kHouseStep;
  HouseY += HouseUpward ? -kHouseStep : kHouseStep;
  Get(SpriteId::house1).SetLeft(HouseX);
  Get(SpriteId::house2).SetLeft(HouseX);
  Get(SpriteId::house1).SetTop(HouseY);
  Get(SpriteId::house2).SetTop(HouseY);
  Get(SpriteId::house1).Toggle();
  Get(SpriteId::house2).Toggle();
}

void Scene::TimersoliderTimer() {
  for (std::size_t i = 0; i < kSoldiers.size(); ++i) {
    // With several soldiers visible the last one wins; with none, SoldierIndex keeps its earlier
    // value.
    if (Get(kSoldiers[i]).Visible()) SoldierIndex = static_cast<std::uint16_t>(i + 1);
  }
  // Zero means no soldier has been found yet, and the index below would wrap around. With solider5
  // shown the index is 5, and row 4 brings back solider1.
  if (SoldierIndex == 0) return;
  const SoldierChange& change = kProcession[SoldierIndex - 1];
  Get(change.hide).SetVisible(false);
  Get(change.show).SetVisible(true);
}

void Scene::TimermermaidTimer() {
  Get(SpriteId::mermaid2).Toggle();
}

}  // namespace scene

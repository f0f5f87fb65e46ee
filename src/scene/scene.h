#pragma once

#include <array>
#include <cstdint>

#include "design.h"
#include "stage/sprite.h"
#include "stage/timer.h"

namespace scene {

using Sprites = std::array<stage::Sprite*, kSpriteCount>;  // indexed by SpriteId
using Timers = std::array<stage::Timer*, kTimerCount>;     // indexed by TimerId

// Round(1000 / n) milliseconds for a positive speed n, an exact half going to
// the even neighbour.
std::uint32_t WalkInterval(std::int32_t steps_per_second);

// The scene's state and every handler of its behaviour. The sprites and timers
// belong to the window (or a test); the scene only uses them, and binds each
// timer's ticks to its handler.
class Scene {
 public:
  Scene(const Sprites& sprites, const Timers& timers);
  Scene(const Scene&) = delete;  // the timers call back into this object
  Scene& operator=(const Scene&) = delete;

  // Start-up: runs once, after the window's layout exists.
  void FormCreate();

  // The cat walk.
  void Button1Click();  // song: walk right
  void Button2Click();  // tale: walk left
  void Timer1Timer();
  void SpinEdit1Change(std::int32_t speed);

  // The ambient animations.
  void TimerhouseTimer();
  void TimersoliderTimer();
  void TimermermaidTimer();

  // State variables; every one is zero before start-up.
  bool WalkStarted = false;
  bool WalkLeft = false;
  std::int32_t CatStartLeft = 0;
  std::int32_t CatPos = 0;
  std::int32_t HouseX = 0;
  std::int32_t HouseY = 0;
  bool HouseLeftward = false;
  bool HouseUpward = false;
  std::uint16_t SoldierIndex = 0;

 private:
  stage::Sprite& Get(SpriteId id) const { return *sprites_[static_cast<std::size_t>(id)]; }
  stage::Timer& Get(TimerId id) const { return *timers_[static_cast<std::size_t>(id)]; }
  void PlaceCat(SpriteId id);
  void MoveWalkingFrames();
  void WalkLeftStep();
  void WalkRightStep();
  void HouseStep();

  Sprites sprites_;
  Timers timers_;
};

}  // namespace scene

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "scene/design.h"
#include "scene/scene.h"

namespace scene {

// The scene on a window's own sprites and timers, made from the design's rows
// as the window's layout makes them: every sprite on the window at its design
// place and size, in the design's stacking order, and every timer enabled at
// its design interval. Each front-end names its own sprite and timer types;
// timer_args come first to each timer's constructor.
template <typename SpriteType, typename TimerType>
class StagedScene {
 public:
  template <typename Window, typename... TimerArgs>
  explicit StagedScene(Window& window, TimerArgs&... timer_args)
      : sprites_(MakeEach<decltype(sprites_)>([&window](std::size_t i) {
          const SpriteDesign& design = kSpriteDesign[i];
          return std::make_unique<SpriteType>(window, std::string(design.name), design.left,
                                              design.top, design.width, design.height);
        })),
        timers_(MakeEach<decltype(timers_)>([&timer_args...](std::size_t i) {
          return std::make_unique<TimerType>(timer_args..., true, kTimerDesign[i].interval);
        })),
        scene_(MakeEach<Sprites>([this](std::size_t i) { return sprites_[i].get(); }),
               MakeEach<Timers>([this](std::size_t i) { return timers_[i].get(); })) {}

  SpriteType& Sprite(SpriteId id) { return *sprites_[static_cast<std::size_t>(id)]; }
  TimerType& Timer(TimerId id) { return *timers_[static_cast<std::size_t>(id)]; }
  scene::Scene& Scene() { return scene_; }

 private:
  template <typename Array, typename Make>
  static Array MakeEach(Make make) {
    Array made;
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = make(i);
    return made;
  }

  std::array<std::unique_ptr<SpriteType>, kSpriteCount> sprites_;
  std::array<std::unique_ptr<TimerType>, kTimerCount> timers_;
  scene::Scene scene_;
};

}  // namespace scene

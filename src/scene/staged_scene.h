#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "scene/design.h"
#include "scene/scene.h"

namespace scene {

// The scene on a window's own sprites and timers, made from the design's rows
// as the window's layout makes them: every sprite on the window at its design
// place and size, in the design's stacking order, and every timer enabled at
// its design interval. Each front-end names its own sprite and timer types.
template <typename SpriteType, typename TimerType>
class StagedScene {
 public:
  template <typename Window>
  explicit StagedScene(Window& window)
      : sprites_(MakeEach<decltype(sprites_)>([&window](std::size_t i) {
          const SpriteDesign& design = kSpriteDesign[i];
          return std::make_unique<SpriteType>(window, std::string(design.name), design.left,
                                              design.top, design.width, design.height);
        })),
        timers_(MakeEach<decltype(timers_)>([&window](std::size_t i) {
          // A front-end's timer may tick on the window it belongs to.
          if constexpr (std::is_constructible_v<TimerType, Window&, bool, std::uint32_t>) {
            return std::make_unique<TimerType>(window, true, kTimerDesign[i].interval);
          } else {
            return std::make_unique<TimerType>(true, kTimerDesign[i].interval);
          }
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

#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "support/plain_stage.h"
#include "support/virtual_clock.h"

// The scene on in-memory sprites and timers on a virtual clock, so a test drives it without a
// window or waiting.
struct SceneRig {
  explicit SceneRig(scene::PlainStage::Loader loader = [](const std::string&) {})
      : stage(std::move(loader)),
        timers(MakeTimers(clock)),
        scene(stage.Pointers(), TimerPointers()) {}

  scene::VirtualTimer& Timer(scene::TimerId id) { return *timers[static_cast<std::size_t>(id)]; }
  scene::PlainSprite& Sprite(scene::SpriteId id) { return stage[id]; }

  // Delivers exactly `count` ticks of one timer, whatever the others do meanwhile; throws
  // rather than waiting for ever when that timer has stopped.
  void Tick(scene::TimerId id, int count) {
    const int target = Timer(id).Ticks() + count;
    for (int others = 0; Timer(id).Ticks() < target; ++others) {
      if (others == 100 * count + 100 || !clock.RunNextTick()) {
        throw std::logic_error("timer will not tick");
      }
    }
  }

  // Names of the shown sprites among the given ones.
  std::set<std::string> Shown(std::initializer_list<scene::SpriteId> ids) {
    std::set<std::string> names;
    for (scene::SpriteId id : ids) {
      if (stage[id].Visible()) names.insert(stage[id].Name());
    }
    return names;
  }

  scene::VirtualClock clock;
  scene::PlainStage stage;
  std::vector<std::unique_ptr<scene::VirtualTimer>> timers;
  scene::Scene scene;

 private:
  static std::vector<std::unique_ptr<scene::VirtualTimer>> MakeTimers(scene::VirtualClock& clock) {
    std::vector<std::unique_ptr<scene::VirtualTimer>> made;
    for (const scene::TimerDesign& design : scene::kTimerDesign) {
      made.push_back(std::make_unique<scene::VirtualTimer>(clock, true, design.interval));
    }
    return made;
  }
  scene::Timers TimerPointers() {
    scene::Timers pointers{};
    for (std::size_t i = 0; i < pointers.size(); ++i) pointers[i] = timers[i].get();
    return pointers;
  }
};

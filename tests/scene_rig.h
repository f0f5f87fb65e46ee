#pragma once

#include <set>
#include <stdexcept>
#include <string>

#include "scene/scene.h"
#include "scene/staged_scene.h"
#include "support/plain_stage.h"
#include "support/virtual_clock.h"

// The scene on in-memory sprites and timers on a virtual clock, made as every
// front-end's window makes it, so a test drives it without a window or waiting.
struct SceneRig {
  explicit SceneRig(scene::PlainStage::Loader loader = [](const std::string&) {})
      : stage(std::move(loader)), staged(stage, clock), scene(staged.Scene()) {}

  scene::VirtualTimer& Timer(scene::TimerId id) { return staged.Timer(id); }
  scene::PlainSprite& Sprite(scene::SpriteId id) { return staged.Sprite(id); }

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
      if (Sprite(id).Visible()) names.insert(Sprite(id).Name());
    }
    return names;
  }

  scene::VirtualClock clock;
  scene::PlainStage stage;
  scene::StagedScene<scene::PlainSprite, scene::VirtualTimer> staged;
  scene::Scene& scene;
};

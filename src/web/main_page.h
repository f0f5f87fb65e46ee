#pragma once

#include <array>
#include <memory>

#include "browser_timer.h"
#include "canvas.h"
#include "canvas_sprite.h"
#include "scene/design.h"
#include "scene/scene.h"

namespace web {

// The main window as a page: the scene's sprites on the <canvas id="scene">
// and its timers on the browser's; the panel's controls are the page's own
// elements, bound to the handlers below by page.js.
class MainPage {
 public:
  MainPage();

  scene::Scene& Scene() { return scene_; }
  Canvas& SceneCanvas() { return canvas_; }

 private:
  Canvas canvas_;
  std::array<std::unique_ptr<CanvasSprite>, scene::kSpriteCount> sprites_;
  std::array<std::unique_ptr<BrowserTimer>, scene::kTimerCount> timers_;
  scene::Scene scene_;
};

}  // namespace web

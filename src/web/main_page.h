#pragma once

#include "browser_timer.h"
#include "canvas.h"
#include "fetched_pictures.h"
#include "image_sprite.h"
#include "scene/scene.h"
#include "scene/staged_scene.h"
#include "spin_edit.h"

namespace web {

// The main window as a page: the scene's sprites on the <canvas id="scene">
// and its timers on the browser's; the panel's controls are the page's own
// elements, bound to the handlers below by page.js.
class MainPage {
 public:
  // The scene's canvas in the window's colour, made ahead of the page.
  static CanvasPixels BlankScene();

  MainPage(FetchedPictures& pictures, CanvasPixels blank_scene);

  scene::Scene& Scene() { return staged_.Scene(); }
  Canvas& SceneCanvas() { return canvas_; }
  web::SpinEdit& SpinEdit1() { return spin_edit_; }

 private:
  Canvas canvas_;
  scene::StagedScene<ImageSprite, BrowserTimer> staged_;
  web::SpinEdit spin_edit_;
};

}  // namespace web

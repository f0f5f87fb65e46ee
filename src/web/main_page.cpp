#include "main_page.h"

#include <utility>

#include "scene/window_design.h"

namespace web {
namespace {

// The scene's area: the oak's place and size.
constexpr scene::SpriteDesign kSceneArea = scene::DesignOf(scene::SpriteId::Image5);
// The window's colour, clBtnFace as the desktop's palette gives it.
constexpr std::uint32_t kWindowColour = 0xFFEFEFEF;

}  // namespace

CanvasPixels MainPage::BlankScene() {
  return BlankPixels(kSceneArea.width, kSceneArea.height, kWindowColour);
}

MainPage::MainPage(FetchedPictures& pictures, CanvasPixels blank_scene)
    : canvas_("scene", kSceneArea.width, kSceneArea.height, kWindowColour, std::move(blank_scene),
              pictures),
      staged_(canvas_) {
  scene::ApplySpinEdit1Design(spin_edit_);
}

}  // namespace web

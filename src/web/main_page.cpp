#include "main_page.h"

namespace web {
namespace {

// The scene's area: the oak's place and size.
constexpr scene::SpriteDesign kSceneArea = scene::DesignOf(scene::SpriteId::Image5);
// The window's colour, clBtnFace as the desktop's palette gives it.
constexpr std::uint32_t kWindowColour = 0xFFEFEFEF;

}  // namespace

MainPage::MainPage(FetchedPictures& pictures)
    : canvas_("scene", kSceneArea.width, kSceneArea.height, kWindowColour, pictures),
      staged_(canvas_) {}

}  // namespace web

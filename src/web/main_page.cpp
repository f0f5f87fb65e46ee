#include "main_page.h"

#include <string>

#include "stage/arrays.h"

namespace web {
namespace {

// The scene's area: the oak's place and size.
constexpr scene::SpriteDesign kSceneArea = scene::DesignOf(scene::SpriteId::Image5);
// The window's colour, clBtnFace as the desktop's palette gives it.
constexpr std::uint32_t kWindowColour = 0xFFEFEFEF;

}  // namespace

MainPage::MainPage()
    : canvas_("scene", kSceneArea.width, kSceneArea.height, kWindowColour),
      sprites_(stage::MakeEach<decltype(sprites_)>([this](std::size_t i) {
        const scene::SpriteDesign& design = scene::kSpriteDesign[i];
        return std::make_unique<CanvasSprite>(canvas_, std::string(design.name), design.left,
                                              design.top, design.width, design.height);
      })),
      timers_(stage::MakeEach<decltype(timers_)>([](std::size_t i) {
        return std::make_unique<BrowserTimer>(true, scene::kTimerDesign[i].interval);
      })),
      scene_(stage::Pointers<stage::Sprite>(sprites_), stage::Pointers<stage::Timer>(timers_)) {}

}  // namespace web

#include "main_page.h"

#include <string>

namespace web {
namespace {

// The scene's area: the oak's place and size.
constexpr scene::SpriteDesign kSceneArea = scene::DesignOf(scene::SpriteId::Image5);
// The window's colour, clBtnFace as the desktop's palette gives it.
constexpr std::uint32_t kWindowColour = 0xFFEFEFEF;

template <typename Array, typename Make>
Array MakeEach(Make make) {
  Array made;
  for (std::size_t i = 0; i < made.size(); ++i) made[i] = make(i);
  return made;
}

template <typename Base, typename Owned, std::size_t N>
std::array<Base*, N> Pointers(const std::array<std::unique_ptr<Owned>, N>& owned) {
  return MakeEach<std::array<Base*, N>>([&](std::size_t i) { return owned[i].get(); });
}

}  // namespace

MainPage::MainPage()
    : canvas_("scene", kSceneArea.width, kSceneArea.height, kWindowColour),
      sprites_(MakeEach<decltype(sprites_)>([this](std::size_t i) {
        const scene::SpriteDesign& design = scene::kSpriteDesign[i];
        return std::make_unique<CanvasSprite>(canvas_, std::string(design.name), design.left,
                                              design.top, design.width, design.height);
      })),
      timers_(MakeEach<decltype(timers_)>([](std::size_t i) {
        return std::make_unique<BrowserTimer>(true, scene::kTimerDesign[i].interval);
      })),
      scene_(Pointers<stage::Sprite>(sprites_), Pointers<stage::Timer>(timers_)) {}

}  // namespace web

#include "plain_stage.h"

namespace scene {

PlainSprite::PlainSprite(PlainStage& stage, const SpriteDesign& design)
    : stage::Sprite(stage, std::string(design.name), design.left, design.top, design.width,
                    design.height),
      stage_(stage) {}

void PlainSprite::KeepPicture(picture::Bitmap) {
  picture_file_ = stage_.last_loaded_;
}

PlainStage::PlainStage(Loader loader) : loader_(std::move(loader)) {
  for (const SpriteDesign& design : kSpriteDesign) {
    sprites_.push_back(std::make_unique<PlainSprite>(*this, design));
  }
}

picture::Bitmap PlainStage::LoadPicture(const std::string& file_name) {
  loader_(file_name);
  last_loaded_ = file_name;
  // No pixels: the plain stage draws nothing.
  constexpr int kLargerThanAnySprite = 4096;
  return {kLargerThanAnySprite, kLargerThanAnySprite, {}};
}

scene::Sprites PlainStage::Pointers() {
  scene::Sprites pointers{};
  for (std::size_t i = 0; i < kSpriteCount; ++i) pointers[i] = sprites_[i].get();
  return pointers;
}

std::vector<std::string> PlainStage::StackingOrder() const {
  std::vector<std::string> names;
  for (const stage::Sprite* sprite : Sprites()) names.push_back(sprite->Name());
  return names;
}

}  // namespace scene

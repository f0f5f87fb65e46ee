#include "plain_stage.h"

#include <algorithm>

namespace scene {

PlainSprite::PlainSprite(PlainStage& stage, const SpriteDesign& design)
    : stage_(stage),
      name_(design.name),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height) {}

void PlainSprite::BringToFront() {
  auto& stacking = stage_.stacking_;
  std::erase(stacking, this);
  stacking.push_back(this);
}

void PlainSprite::LoadFromFile(const std::string& file_name) {
  stage_.loader_(file_name);
  picture_file_ = file_name;
}

PlainStage::PlainStage(Loader loader) : loader_(std::move(loader)) {
  for (const SpriteDesign& design : kSpriteDesign) {
    sprites_.push_back(std::make_unique<PlainSprite>(*this, design));
    stacking_.push_back(sprites_.back().get());
  }
}

Sprites PlainStage::Pointers() {
  Sprites pointers{};
  for (std::size_t i = 0; i < kSpriteCount; ++i) pointers[i] = sprites_[i].get();
  return pointers;
}

std::vector<std::string> PlainStage::StackingOrder() const {
  std::vector<std::string> names;
  for (const PlainSprite* sprite : stacking_) names.push_back(sprite->Name());
  return names;
}

}  // namespace scene

/*
 * Follows pictures by file name alone: LoadPicture records the name and KeepPicture copies it into
 * the sprite, so a picture must be handed to its sprite before another is loaded.
 */
#include "plain_stage.h"

namespace scene {

PlainSprite::PlainSprite(PlainStage& stage, std::string name, int left, int top, int width,
                         int height)
    : stage::Sprite(stage, std::move(name), left, top, width, height), stage_(stage) {}

void PlainSprite::KeepPicture(picture::Bitmap) {
  picture_file_ = stage_.last_loaded_;
}

PlainStage::PlainStage(Loader loader) : loader_(std::move(loader)) {}

picture::Bitmap PlainStage::LoadPicture(const std::string& file_name) {
  // Runs before the name is recorded, so a throw leaves last_loaded_ unchanged.
  loader_(file_name);
  last_loaded_ = file_name;
  // No pixels: the plain stage draws nothing.
  constexpr int kLargerThanAnySprite = 4096;
  return {kLargerThanAnySprite, kLargerThanAnySprite, {}};
}

std::vector<std::string> PlainStage::StackingOrder() const {
  std::vector<std::string> names;
  for (const stage::Sprite* sprite : Sprites()) names.push_back(sprite->Name());
  return names;
}

}  // namespace scene

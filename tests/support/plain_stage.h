#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/design.h"
#include "scene/scene.h"
#include "stage/sprite.h"

namespace scene {

class PlainStage;

// A sprite of the plain stage: the shared sprite, keeping of its picture only
// the name of the file it came from.
class PlainSprite final : public stage::Sprite {
 public:
  PlainSprite(PlainStage& stage, std::string name, int left, int top, int width, int height);

  // The file of the last successful load; empty while the picture is empty.
  const std::string& PictureFile() const { return picture_file_; }

 private:
  void KeepPicture(picture::Bitmap bitmap) override;

  PlainStage& stage_;
  std::string picture_file_;
};

// A window that is never drawn. Loading a picture calls the given loader,
// which throws when the file cannot be used, and gives the sprite a picture
// larger than any sprite.
class PlainStage final : public stage::Stage {
 public:
  using Loader = std::function<void(const std::string& file_name)>;

  explicit PlainStage(Loader loader);

  // Sprite names from the bottom of the stacking order to the top.
  std::vector<std::string> StackingOrder() const;

  picture::Bitmap LoadPicture(const std::string& file_name) override;

 private:
  friend class PlainSprite;
  void Invalidate(const stage::Rect&) override {}

  Loader loader_;
  std::string last_loaded_;
};

}  // namespace scene

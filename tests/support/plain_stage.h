#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/design.h"
#include "scene/scene.h"
#include "stage/sprite.h"

namespace scene {

class PlainStage;

// A sprite held in memory only: position, visibility, the picture file it last
// loaded and its place in its stage's stacking order.
class PlainSprite final : public stage::Sprite {
 public:
  PlainSprite(PlainStage& stage, const SpriteDesign& design);

  const std::string& Name() const override { return name_; }
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Visible() const override { return visible_; }
  void SetLeft(int left) override { left_ = left; }
  void SetTop(int top) override { top_ = top; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void BringToFront() override;
  void LoadFromFile(const std::string& file_name) override;

  // The file of the last successful load; empty while the picture is empty.
  const std::string& PictureFile() const { return picture_file_; }

 private:
  PlainStage& stage_;
  std::string name_;
  int left_;
  int top_;
  int width_;
  int height_;
  bool visible_ = true;
  std::string picture_file_;
};

// The fourteen sprites of the design in a stacking list, bottom first. Loading
// a picture calls the given loader, which throws when the file cannot be used.
class PlainStage {
 public:
  using Loader = std::function<void(const std::string& file_name)>;

  explicit PlainStage(Loader loader);

  PlainSprite& operator[](SpriteId id) { return *sprites_[static_cast<std::size_t>(id)]; }
  Sprites Pointers();
  // Sprite names from the bottom of the stacking order to the top.
  std::vector<std::string> StackingOrder() const;

 private:
  friend class PlainSprite;

  Loader loader_;
  std::vector<std::unique_ptr<PlainSprite>> sprites_;  // by SpriteId
  std::vector<PlainSprite*> stacking_;
};

}  // namespace scene

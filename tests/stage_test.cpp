#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "stage/error_box.h"
#include "stage/sprite.h"

namespace {

// ---------------------------------------------------------------- errors

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Bitmap image is not valid", "Bitmap image is not valid."},
      {"Done.", "Done."},
      {"Why?", "Why?."},
      {"Fifty%", "Fifty%"},
      {"Path \"a\"", "Path \"a\""},
      {"Cannot open file \"/x/oak.bmp\". No such file or directory",
       "Cannot open file \"/x/oak.bmp\". No such file or directory."},
      {"Сказка", "Сказка."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(stage::ErrorBoxText(c.message), c.shown);
}

TEST(RunHandler, GivesTheBoxTheTextOfWhatEscapesAndReturns) {
  std::vector<std::string> boxes;
  const auto show = [&](const std::string& text) { boxes.push_back(text); };
  bool ran = false;
  stage::RunHandler([&] { ran = true; }, show);
  stage::RunHandler([] { throw stage::Error("Not enough timers available"); }, show);
  stage::RunHandler([] { throw std::runtime_error("Bitmap image is not valid"); }, show);
  stage::RunHandler([] { throw 42; }, show);
  EXPECT_TRUE(ran);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Not enough timers available.",
                                             "Bitmap image is not valid.", "Unknown error."}));
}

// ---------------------------------------------------------------- sprites

// A window that keeps what its sprites invalidate.
class RecordingStage final : public stage::Stage {
 public:
  std::vector<stage::Rect> invalidated;

 private:
  void Invalidate(const stage::Rect& area) override { invalidated.push_back(area); }
};

class PictureSprite final : public stage::Sprite {
 public:
  using stage::Sprite::Sprite;

 private:
  void KeepPicture(picture::Bitmap) override {}
};

picture::Bitmap Blank(int width, int height) {
  return {width, height,
          picture::PixelBuffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
}

// What a move, a show or hide and a raise invalidate is checked on the window
// (platform_test); these are the picture's own changes.
TEST(Sprite, InvalidatesWhereItDrewAndWhereItDrawsWhenItsPictureChangesOrItGoes) {
  RecordingStage window;
  auto sprite = std::make_unique<PictureSprite>(window, "kis6", 430, 408, 97, 97);
  using Rects = std::vector<stage::Rect>;
  sprite->SetPicture(Blank(60, 200));
  EXPECT_EQ(window.invalidated, (Rects{{430, 408, 60, 97}})) << "a first picture, clipped";
  window.invalidated.clear();
  sprite->SetPicture(Blank(120, 50));
  EXPECT_EQ(window.invalidated, (Rects{{430, 408, 60, 97}, {430, 408, 97, 50}}));
  window.invalidated.clear();
  sprite->SetPicture({});
  EXPECT_EQ(window.invalidated, (Rects{{430, 408, 97, 50}})) << "an empty picture draws nothing";
  sprite->SetPicture(Blank(10, 10));
  window.invalidated.clear();
  sprite.reset();
  EXPECT_EQ(window.invalidated, (Rects{{430, 408, 10, 10}}));
  EXPECT_TRUE(window.Sprites().empty());
}

TEST(Sprite, OutlivingItsWindowChangesNothingThere) {
  auto window = std::make_unique<RecordingStage>();
  PictureSprite sprite(*window, "kis1", 0, 0, 5, 5);
  window.reset();
  sprite.SetLeft(3);
  sprite.BringToFront();
  EXPECT_EQ(sprite.Left(), 3);
}

}  // namespace

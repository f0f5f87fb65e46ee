// The generated pictures: each decodes at its size, and each sprite's border
// is the oak's own pixels beneath it wherever the running scene shows the
// sprite, so no sprite shows as a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "picture/bmp_decoder.h"
#include "picture/picture_file.h"
#include "picture/resources.h"
#include "scene_rig.h"

namespace {

using picture::Bitmap;
using scene::SpriteId;

// Every border pixel must equal the oak's, channel by channel, exactly: the
// generator cuts each backdrop from the oak and keeps the figures off the edges.
constexpr int kTolerance = 0;

// The directory macro has to be a string literal, as it is joined to "/pictures/" at compile time.
// A file that can't be loaded throws, which fails the calling test.
Bitmap Picture(const std::string& file) {
  return picture::LoadPictureFile(LUKOMORYE_BINARY_DIR "/pictures/" + file);
}

struct SizeCase {
  const char* name;
  const char* file;
  int width;
  int height;
};

class PictureSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizeTest, DecodesAtItsSize) {
  const Bitmap bitmap = Picture(GetParam().file);
  EXPECT_EQ(bitmap.width, GetParam().width);
  EXPECT_EQ(bitmap.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Files, PictureSizeTest,
                         testing::Values(SizeCase{"Oak", "oak.bmp", 1017, 633},
                                         SizeCase{"SittingCat", "kis.bmp", 97, 97},
                                         SizeCase{"WalkingRightA", "kis1.bmp", 97, 97},
                                         SizeCase{"WalkingRightB", "kis2.bmp", 97, 97},
                                         SizeCase{"WalkingLeftA", "kis3.bmp", 97, 97},
                                         SizeCase{"WalkingLeftB", "kis4.bmp", 97, 97},
                                         SizeCase{"HutA", "house1.bmp", 97, 97},
                                         SizeCase{"HutB", "house2.bmp", 97, 97},
                                         SizeCase{"Knight", "solider.bmp", 50, 121},
                                         SizeCase{"SeaUncle", "solider1.bmp", 49, 121},
                                         SizeCase{"Mermaid", "mermaid2.bmp", 145, 145}),
                         [](const auto& info) { return info.param.name; });

struct ResourceCase {
  const char* name;
  // A function, not the span itself, so the resource is fetched when the test runs and not while
  // the table is being built.
  std::span<const std::byte> (*bytes)();
  int width;
  int height;
};

class ResourceTest : public testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceTest, IsASixteenColourBitmapOfItsSize) {
  const std::span<const std::byte> file = GetParam().bytes();
  // Guards the reads of bytes 28 and 29 below; the test stops here on a shorter resource.
  ASSERT_GT(file.size(), 30u);
  // A BMP file keeps its bits per pixel in these two bytes, low byte first: 04 00 gives 4 | 0 << 8
  // = 4, which is sixteen colours. It is read from the raw file because the decoded bitmap is
  // checked only for its size.
  EXPECT_EQ(std::to_integer<int>(file[28]) | std::to_integer<int>(file[29]) << 8, 4);
  const Bitmap bitmap = picture::DecodeBmp(file);
  EXPECT_EQ(bitmap.width, GetParam().width);
  EXPECT_EQ(bitmap.height, GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Compiled, ResourceTest,
                         testing::Values(ResourceCase{"About", resources::AboutPicture, 118, 93},
                                         ResourceCase{"Icon", resources::IconPicture, 32, 32}),
                         [](const auto& info) { return info.param.name; });

struct Place {
  int left;
  int top;
  int width;
  int height;
  // Gives std::set its order, by left, top, width and then height, so a place shown on many ticks
  // is kept and checked once.
  auto operator<=>(const Place&) const = default;
};

// Every place at which the running scene shows the given sprites: after
// start-up, and after each tick of two laps of either walk, a full cycle of
// the house, a round of the procession and a blink.
std::set<Place> ShownPlaces(const std::vector<SpriteId>& ids) {
  std::set<Place> places;
  using Handler = void (scene::Scene::*)();
  // Each run starts from a fresh rig, so no walk or timer carries over into the next. A null
  // command leaves the scene as FormCreate made it.
  const auto run = [&](Handler command, Handler tick, int ticks) {
    SceneRig rig;
    rig.scene.FormCreate();
    if (command != nullptr) (rig.scene.*command)();
    // Pass 0 records the scene before any tick, so n ticks give n + 1 looks: 14 + 25 = 39 ticks
    // are looked at 40 times.
    for (int i = 0; i <= ticks; ++i) {
      if (i > 0) (rig.scene.*tick)();
      for (SpriteId id : ids) {
        const scene::PlainSprite& s = rig.Sprite(id);
        // Hidden sprites are left out, since a place where nothing is drawn needs no matching
        // border.
        if (s.Visible()) places.insert({s.Left(), s.Top(), s.Width(), s.Height()});
      }
    }
  };
  run(&scene::Scene::Button1Click, &scene::Scene::Timer1Timer, 14 + 25);
  run(&scene::Scene::Button2Click, &scene::Scene::Timer1Timer, 13 + 25);
  // With no button pressed, pass 0 of this and the following runs records the places shown at
  // start-up.
  run(nullptr, &scene::Scene::TimerhouseTimer, 240);
  run(nullptr, &scene::Scene::TimersoliderTimer, 5);
  run(nullptr, &scene::Scene::TimermermaidTimer, 1);
  return places;
}

struct SeamCase {
  const char* name;
  const char* file;
  // The places of all these sprites are pooled, so a file shared by several, such as the knight's,
  // is checked wherever any of them stands.
  std::vector<SpriteId> sprites;  // those that show the file
};

void PrintTo(const SeamCase& c, std::ostream* os) {
  *os << c.name;
}

class SeamTest : public testing::TestWithParam<SeamCase> {};

// Returns the largest difference among the three low bytes and ignores the top one: 0xFF102030
// against 0xFF122033 differs by 2, 0 and 3, giving 3. The bytes become int before subtracting, as
// unsigned values would wrap below zero.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (const int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    worst = std::max(worst, d < 0 ? -d : d);
  }
  return worst;
}

// Lays the sprite's picture over the oak at every place the scene showed it and compares the
// outermost visible pixels. Scene coordinates are used directly as oak coordinates, which holds
// only while the oak is drawn at the scene's origin.
TEST_P(SeamTest, BorderMatchesTheOakBeneath) {
  const Bitmap oak = Picture("oak.bmp");
  const Bitmap sprite = Picture(GetParam().file);
  const std::set<Place> places = ShownPlaces(GetParam().sprites);
  // Without this, a sprite that was never shown would pass, as the loop would have nothing to
  // compare.
  ASSERT_FALSE(places.empty());
  for (const Place& place : places) {
    // The sprite shows its picture clipped to its own rectangle.
    const int width = std::min(place.width, sprite.width);
    const int height = std::min(place.height, sprite.height);
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Skips the inside and keeps the edge of the clipped area, not of the whole picture. A 97
        // x 97 picture shown in full leaves 4 * 97 - 4 = 384 pixels to compare.
        if (x != 0 && y != 0 && x != width - 1 && y != height - 1) continue;
        const int ox = place.left + x;
        const int oy = place.top + y;
        // Beyond the oak's right or bottom edge there is no oak pixel to compare with.
        if (ox >= oak.width || oy >= oak.height) continue;
        if (ChannelDistance(sprite.At(x, y), oak.At(ox, oy)) <= kTolerance) continue;
        // Only the first mismatch is kept, the topmost and then leftmost, so a bad seam gives one
        // message with a count instead of one per pixel.
        if (mismatches++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
      }
    }
    // An EXPECT, so the remaining places are still checked after one fails.
    EXPECT_EQ(mismatches, 0) << "placed at (" << place.left << ", " << place.top << "), first at ("
                             << first << ") in the picture";
  }
}

// Each row must list the sprites that really show its file; a sprite paired with another's picture
// would be compared at the wrong places.
INSTANTIATE_TEST_SUITE_P(Sprites, SeamTest,
                         testing::Values(SeamCase{"SittingCat", "kis.bmp", {SpriteId::kis6}},
                                         SeamCase{"Mermaid", "mermaid2.bmp", {SpriteId::mermaid2}},
                                         SeamCase{"Knight",
                                                  "solider.bmp",
                                                  {SpriteId::solider1, SpriteId::solider2,
                                                   SpriteId::solider3, SpriteId::solider4}},
                                         SeamCase{"SeaUncle", "solider1.bmp", {SpriteId::solider5}},
                                         SeamCase{"WalkingRightA", "kis1.bmp", {SpriteId::kis1}},
                                         SeamCase{"WalkingRightB", "kis2.bmp", {SpriteId::kis2}},
                                         SeamCase{"WalkingLeftA", "kis3.bmp", {SpriteId::kis3}},
                                         SeamCase{"WalkingLeftB", "kis4.bmp", {SpriteId::kis4}},
                                         SeamCase{"HutA", "house1.bmp", {SpriteId::house1}},
                                         SeamCase{"HutB", "house2.bmp", {SpriteId::house2}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

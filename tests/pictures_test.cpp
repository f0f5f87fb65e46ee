// The generated pictures: each decodes at its size, and each sprite's border
// is the oak's own pixels beneath it wherever the scene puts the sprite, so
// no sprite shows as a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "picture/bmp_decoder.h"
#include "picture/picture_file.h"
#include "resources.h"
#include "scene/design.h"

namespace {

using picture::Bitmap;
using scene::SpriteId;

// Every border pixel must equal the oak's, channel by channel, exactly: the
// generator cuts each backdrop from the oak and keeps the figures off the edges.
constexpr int kTolerance = 0;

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
  std::span<const std::byte> (*bytes)();
  int width;
  int height;
};

class ResourceTest : public testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceTest, IsASixteenColourBitmapOfItsSize) {
  const std::span<const std::byte> file = GetParam().bytes();
  ASSERT_GT(file.size(), 30u);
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
};

Place DesignPlace(SpriteId id) {
  const scene::SpriteDesign& d = scene::DesignOf(id);
  return {d.left, d.top, d.width, d.height};
}

// The walking cat's left edges: from 408 in steps of 20 down to 168 or up to
// 668 before the first jump, then 180 to 660.
std::vector<Place> WalkPlaces() {
  std::vector<Place> places;
  for (int left = 168; left <= 668; left += 20) places.push_back({left, 408, 97, 97});
  for (int left = 180; left <= 660; left += 20) places.push_back({left, 408, 97, 97});
  return places;
}

// The hut's box: left 800 to 920, top 250 to 400, in steps of 5.
std::vector<Place> HutPlaces() {
  std::vector<Place> places;
  for (int left = 800; left <= 920; left += 5) {
    for (int top = 250; top <= 400; top += 5) places.push_back({left, top, 97, 97});
  }
  return places;
}

struct SeamCase {
  const char* name;
  const char* file;
  std::vector<Place> places;
};

void PrintTo(const SeamCase& c, std::ostream* os) {
  *os << c.name;
}

class SeamTest : public testing::TestWithParam<SeamCase> {};

int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (const int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    worst = std::max(worst, d < 0 ? -d : d);
  }
  return worst;
}

TEST_P(SeamTest, BorderMatchesTheOakBeneath) {
  const Bitmap oak = Picture("oak.bmp");
  const Bitmap sprite = Picture(GetParam().file);
  for (const Place& place : GetParam().places) {
    // The sprite shows its picture clipped to its own rectangle.
    const int width = std::min(place.width, sprite.width);
    const int height = std::min(place.height, sprite.height);
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (x != 0 && y != 0 && x != width - 1 && y != height - 1) continue;
        const int ox = place.left + x;
        const int oy = place.top + y;
        if (ox >= oak.width || oy >= oak.height) continue;
        if (ChannelDistance(sprite.At(x, y), oak.At(ox, oy)) <= kTolerance) continue;
        if (mismatches++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
      }
    }
    EXPECT_EQ(mismatches, 0) << "placed at (" << place.left << ", " << place.top << "), first at ("
                             << first << ") in the picture";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, SeamTest,
    testing::Values(SeamCase{"SittingCat", "kis.bmp", {DesignPlace(SpriteId::kis6)}},
                    SeamCase{"Mermaid", "mermaid2.bmp", {DesignPlace(SpriteId::mermaid2)}},
                    SeamCase{"Knight",
                             "solider.bmp",
                             {DesignPlace(SpriteId::solider1), DesignPlace(SpriteId::solider2),
                              DesignPlace(SpriteId::solider3), DesignPlace(SpriteId::solider4)}},
                    SeamCase{"SeaUncle", "solider1.bmp", {DesignPlace(SpriteId::solider5)}},
                    SeamCase{"WalkingRightA", "kis1.bmp", WalkPlaces()},
                    SeamCase{"WalkingRightB", "kis2.bmp", WalkPlaces()},
                    SeamCase{"WalkingLeftA", "kis3.bmp", WalkPlaces()},
                    SeamCase{"WalkingLeftB", "kis4.bmp", WalkPlaces()},
                    SeamCase{"HutA", "house1.bmp", HutPlaces()},
                    SeamCase{"HutB", "house2.bmp", HutPlaces()}),
    [](const auto& info) { return info.param.name; });

}  // namespace

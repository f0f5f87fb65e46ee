/*
 * Runs the shared bitmap fixtures through the decoder, checking the picture or the refusal, then
 * checks that the bytes the decoder asks for are enough.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bmp_fixtures.h"
#include "picture/bmp_decoder.h"
#include "picture/error.h"

namespace {

using bmp_fixtures::Fixture;

class BmpDecoderTest : public testing::TestWithParam<Fixture> {};

TEST_P(BmpDecoderTest, DecodesOrRefuses) {
  const Fixture& fixture = GetParam();
  // Width 0 marks a file to refuse. An exception of another type is not caught here and fails the
  // test.
  if (fixture.width == 0) {
    try {
      picture::DecodeBmp(fixture.bytes);
      FAIL() << "decoded a file that must be refused";
    } catch (const picture::Error& error) {
      EXPECT_STREQ(error.what(), picture::kInvalidBitmap);
    }
    return;
  }
  const picture::Bitmap bitmap = picture::DecodeBmp(fixture.bytes);
  ASSERT_EQ(bitmap.width, fixture.width);
  ASSERT_EQ(bitmap.height, fixture.height);
  picture::PixelBuffer expected(fixture.pixels.begin(), fixture.pixels.end());
  // Fixtures give 0xRRGGBB while the decoder's pixels are opaque: red 0xFF0000 is expected as
  // 0xFFFF0000.
  for (std::uint32_t& pixel : expected) pixel |= 0xFF000000;
  EXPECT_EQ(bitmap.pixels, expected);
}

// Decoding needs no byte past what the headers say it needs, and the file's
// own size decides what counts as cut short.
TEST_P(BmpDecoderTest, DecodesFromTheBytesItSaysItNeeds) {
  const Fixture& fixture = GetParam();
  if (fixture.width == 0) return;
  const std::uint64_t needed = picture::BmpBytesNeeded(fixture.bytes, fixture.bytes.size());
  // Must stop the test here, since taking a longer head than the span holds is undefined.
  ASSERT_LE(needed, fixture.bytes.size());
  const auto head = std::span(fixture.bytes).first(static_cast<std::size_t>(needed));
  EXPECT_EQ(picture::DecodeBmp(head, fixture.bytes.size()).pixels,
            picture::DecodeBmp(fixture.bytes).pixels);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BmpDecoderTest, testing::ValuesIn(bmp_fixtures::All()),
                         [](const testing::TestParamInfo<Fixture>& info) {
                           // Becomes part of the test's name, so it must be unique and hold only
                           // letters, digits and underscores.
                           return info.param.name;
                         });

}  // namespace

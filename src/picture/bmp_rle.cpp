#include "bmp_rle.h"

#include <algorithm>
#include <cstdint>

#include "bmp_decoder.h"
#include "error.h"

namespace picture {
namespace {

[[noreturn]] void Invalid() {
  throw Error(kInvalidBitmap);
}

// Escape codes: a zero count followed by one of these.
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

class RunStream {
 public:
  explicit RunStream(std::span<const std::byte> bytes) : bytes_(bytes) {}

  std::uint8_t Next() {
    if (pos_ >= bytes_.size()) Invalid();
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  // The bytes of an absolute run, which keeps the stream on a 16-bit boundary.
  std::span<const std::byte> Take(std::size_t count) {
    const std::size_t padded = count + count % 2;
    if (padded > bytes_.size() - pos_) Invalid();
    const auto taken = bytes_.subspan(pos_, count);
    pos_ += padded;
    return taken;
  }

 private:
  std::span<const std::byte> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

void DecodeBmpRle(const BmpLayout& layout, std::span<const std::byte> stream, Bitmap& bitmap) {
  const bool four_bit = layout.encoding == BmpEncoding::kRle4;
  const auto& palette = layout.palette;
  const std::size_t width = static_cast<std::size_t>(layout.width);
  const std::size_t height = static_cast<std::size_t>(layout.height);

  RunStream in(stream);
  std::size_t x = 0;
  std::size_t y = 0;  // counted from the bottom row, as the runs are stored
  // What falls outside the picture is dropped rather than refused: ImageMagick
  // pads every row's runs to a multiple of four pixels, past the row's end.
  const auto draw = [&](std::size_t count, auto index_at) {
    if (x < width) {
      std::uint32_t* dst = bitmap.pixels.data() + (height - 1 - y) * width + x;
      const std::size_t drawn = std::min(count, width - x);
      for (std::size_t i = 0; i < drawn; ++i) dst[i] = palette[index_at(i)];
    }
    x += count;
  };
  while (y < height) {
    const std::uint8_t count = in.Next();
    const std::uint8_t code = in.Next();
    if (count > 0) {
      const std::uint8_t even = four_bit ? code >> 4 : code;
      const std::uint8_t odd = four_bit ? code & 0x0F : code;
      draw(count, [&](std::size_t i) { return i % 2 == 0 ? even : odd; });
      continue;
    }
    switch (code) {
      case kEndOfLine:
        x = 0;
        ++y;
        break;
      case kEndOfBitmap:
        return;
      case kDelta: {
        const std::uint8_t right = in.Next();
        const std::uint8_t up = in.Next();
        x += right;
        y += up;
        break;
      }
      default: {
        const std::size_t run = code;
        const auto bytes = in.Take(four_bit ? (run + 1) / 2 : run);
        draw(run, [&](std::size_t i) {
          const auto byte = static_cast<std::uint8_t>(bytes[four_bit ? i / 2 : i]);
          return !four_bit ? byte : i % 2 == 0 ? byte >> 4 : byte & 0x0F;
        });
        break;
      }
    }
  }
}

}  // namespace picture

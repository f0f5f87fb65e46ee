#include "bmp_rows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace picture {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

std::uint32_t Le16(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}
std::uint32_t Le32(const std::uint8_t* p) {
  return Le16(p) | Le16(p + 2) << 16;
}

// Calls row(stored bytes, output row) for every row, top to bottom, straight
// into the picture's pixels, which are sized but not cleared: the picture,
// far larger than the cache, is written once. Nothing in the loop can throw,
// so WebAssembly's exceptions through JavaScript cost nothing here, and no
// row is copied (a large copy there is a call out to JavaScript).
template <typename RowFn>
void ForEachRow(const BmpLayout& layout, const std::uint8_t* data, Bitmap& bitmap, RowFn row) {
  const auto width = static_cast<std::size_t>(layout.width);
  std::uint32_t* out = bitmap.pixels.data();
  for (int y = 0; y < layout.height; ++y, out += width) {
    const int stored = layout.top_down ? y : layout.height - 1 - y;
    row(data + static_cast<std::size_t>(stored) * layout.row_bytes, out);
  }
}

void IndexedRows(const BmpLayout& layout, const std::uint8_t* data, Bitmap& bitmap) {
  const auto& palette = layout.palette;
  const auto width = static_cast<std::size_t>(layout.width);
  const auto bits = static_cast<std::size_t>(layout.bits_per_pixel);
  if (bits == 8) {
    ForEachRow(layout, data, bitmap, [&](const std::uint8_t* src, std::uint32_t* dst) {
      for (std::size_t x = 0; x < width; ++x) dst[x] = palette[src[x]];
    });
    return;
  }
  const unsigned index_mask = (1u << bits) - 1;
  ForEachRow(layout, data, bitmap, [&](const std::uint8_t* src, std::uint32_t* dst) {
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t bit = x * bits;
      const auto shift = static_cast<unsigned>(8 - bits - bit % 8);
      dst[x] = palette[(src[bit / 8] >> shift) & index_mask];
    }
  });
}

void Bgr24Rows(const BmpLayout& layout, const std::uint8_t* data, Bitmap& bitmap) {
  const auto width = static_cast<std::size_t>(layout.width);
  ForEachRow(layout, data, bitmap, [&](const std::uint8_t* src, std::uint32_t* dst) {
    std::size_t x = 0;
    // Four pixels from three little-endian words at a time: the byte-wise
    // loop below is the decoder's hot spot for the common 24-bit picture.
    for (; x + 4 <= width; x += 4, src += 12) {
      const std::uint32_t a = Le32(src);
      const std::uint32_t b = Le32(src + 4);
      const std::uint32_t c = Le32(src + 8);
      dst[x] = kOpaque | a;
      dst[x + 1] = kOpaque | a >> 24 | b << 8;
      dst[x + 2] = kOpaque | b >> 16 | c << 16;
      dst[x + 3] = kOpaque | c >> 8;
    }
    for (; x < width; ++x, src += 3) {
      dst[x] = kOpaque | std::uint32_t{src[2]} << 16 | std::uint32_t{src[1]} << 8 | src[0];
    }
  });
}

// One colour under a mask of any width and shape, scaled to 8 bits with
// rounding so that the largest value is 255.
class ChannelScale {
 public:
  explicit ChannelScale(const BmpChannel& channel)
      : channel_(channel), max_((std::uint64_t{1} << channel.bits) - 1) {
    if (channel.bits <= kTableBits) {
      table_.resize(max_ + 1);
      for (std::uint64_t v = 0; v <= max_; ++v) table_[v] = static_cast<std::uint8_t>(Scale(v));
    }
  }

  std::uint32_t operator()(std::uint32_t pixel) const {
    const std::uint32_t value =
        channel_.contiguous ? (pixel & channel_.mask) >> channel_.shift : Gather(pixel);
    return table_.empty() ? Scale(value) : table_[value];
  }

 private:
  static constexpr int kTableBits = 12;

  std::uint32_t Scale(std::uint64_t value) const {
    return static_cast<std::uint32_t>((value * 510 + max_) / (2 * max_));
  }
  std::uint32_t Gather(std::uint32_t pixel) const {
    std::uint32_t value = 0;
    int out = 0;
    for (std::uint32_t m = channel_.mask; m != 0; m &= m - 1, ++out) {
      value |= ((pixel >> std::countr_zero(m)) & 1u) << out;
    }
    return value;
  }

  BmpChannel channel_;
  std::uint64_t max_;
  std::vector<std::uint8_t> table_;
};

template <int kBytes>
void BitfieldRows(const BmpLayout& layout, const std::uint8_t* data, Bitmap& bitmap) {
  const auto width = static_cast<std::size_t>(layout.width);
  const BmpChannel& red = layout.channels[0];
  const BmpChannel& green = layout.channels[1];
  const BmpChannel& blue = layout.channels[2];
  const auto read = [](const std::uint8_t* p) { return kBytes == 2 ? Le16(p) : Le32(p); };
  if (red.bits == 8 && green.bits == 8 && blue.bits == 8 && red.contiguous && green.contiguous &&
      blue.contiguous) {
    ForEachRow(layout, data, bitmap, [&](const std::uint8_t* src, std::uint32_t* dst) {
      for (std::size_t x = 0; x < width; ++x, src += kBytes) {
        const std::uint32_t p = read(src);
        dst[x] = kOpaque | (p >> red.shift & 0xFF) << 16 | (p >> green.shift & 0xFF) << 8 |
                 (p >> blue.shift & 0xFF);
      }
    });
    return;
  }
  const ChannelScale r(red);
  const ChannelScale g(green);
  const ChannelScale b(blue);
  ForEachRow(layout, data, bitmap, [&](const std::uint8_t* src, std::uint32_t* dst) {
    for (std::size_t x = 0; x < width; ++x, src += kBytes) {
      const std::uint32_t p = read(src);
      dst[x] = kOpaque | r(p) << 16 | g(p) << 8 | b(p);
    }
  });
}

// 64-bit pixels hold linear light as signed fixed point with 1.0 at 8192;
// the picture is shown through the sRGB curve, values outside 0..1 clamped.
void Bgra64Rows(const BmpLayout& layout, const std::uint8_t* data, Bitmap& bitmap) {
  constexpr int kOne = 8192;
  std::vector<std::uint8_t> encode(kOne + 1);
  for (int i = 0; i <= kOne; ++i) {
    const double linear = static_cast<double>(i) / kOne;
    const double srgb =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    encode[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(srgb * 255));
  }
  const auto channel = [&](const std::uint8_t* p) -> std::uint32_t {
    const auto sample = static_cast<std::int16_t>(Le16(p));
    return encode[static_cast<std::size_t>(std::clamp<int>(sample, 0, kOne))];
  };
  const auto width = static_cast<std::size_t>(layout.width);
  ForEachRow(layout, data, bitmap, [&](const std::uint8_t* src, std::uint32_t* dst) {
    for (std::size_t x = 0; x < width; ++x, src += 8) {
      dst[x] = kOpaque | channel(src + 4) << 16 | channel(src + 2) << 8 | channel(src);
    }
  });
}

}  // namespace

void DecodeBmpRows(const BmpLayout& layout, std::span<const std::byte> pixels, Bitmap& bitmap) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(pixels.data());
  switch (layout.encoding) {
    case BmpEncoding::kIndexed:
      IndexedRows(layout, data, bitmap);
      break;
    case BmpEncoding::kBgr24:
      Bgr24Rows(layout, data, bitmap);
      break;
    case BmpEncoding::kBitfields:
      if (layout.bits_per_pixel == 16) {
        BitfieldRows<2>(layout, data, bitmap);
      } else {
        BitfieldRows<4>(layout, data, bitmap);
      }
      break;
    case BmpEncoding::kBgra64:
      Bgra64Rows(layout, data, bitmap);
      break;
    case BmpEncoding::kRle8:
    case BmpEncoding::kRle4:
      break;
  }
}

}  // namespace picture

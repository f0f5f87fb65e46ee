#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace picture {

// How the pixel data of a bitmap file is stored, whatever header described it.
enum class BmpEncoding {
  kIndexed,    // 1, 2, 4 or 8 bits of palette index per pixel
  kBitfields,  // 16 or 32 bits per pixel, colours under masks
  kBgr24,      // three bytes per pixel: blue, green, red
  kBgra64,     // four 16-bit linear samples per pixel
  kRle8,
  kRle4,
};

// A colour channel under a mask: which bits, and how many of them.
struct BmpChannel {
  std::uint32_t mask = 0;
  int shift = 0;  // position of the lowest bit
  int bits = 0;
  bool contiguous = true;
};

// Everything the headers say, checked against each other and the file size.
struct BmpLayout {
  int width = 0;
  int height = 0;
  bool top_down = false;
  int bits_per_pixel = 0;
  BmpEncoding encoding = BmpEncoding::kIndexed;
  std::array<BmpChannel, 3> channels{};  // red, green, blue
  // Entries past the file's palette are opaque black, so any index reads a colour.
  std::array<std::uint32_t, 256> palette{};
  std::uint64_t pixel_offset = 0;
  std::uint64_t row_bytes = 0;    // stored row with its padding; 0 for RLE
  std::uint64_t pixel_bytes = 0;  // rows, or the longest run stream we read

  std::uint64_t BytesNeeded() const { return pixel_offset + pixel_bytes; }
};

// The headers and palette always lie within this many leading bytes.
inline constexpr std::size_t kBmpHeadBytes = 2048;

// The largest decoded picture we accept: 64 Mi pixels.
inline constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t{256} << 20;

// Parses the headers from the file's first bytes (at least kBmpHeadBytes of
// them, or the whole file) and checks them against the whole file's size.
// Throws Error(kInvalidBitmap).
BmpLayout ParseBmpLayout(std::span<const std::byte> head, std::uint64_t file_size);

}  // namespace picture

/*
 * Turns the head of a BMP file into a BmpLayout: size, row order, encoding, channel masks,
 * palette, and the place and length of the pixel data. ParseBmpLayout reads through HeadReader,
 * which checks bounds, and lets the header size choose the family that fixes field positions and
 * the legal encodings. Later arithmetic relies on earlier checks, so their order matters. A failed
 * check throws through Invalid, so the caller gets a complete layout or none. No pixels are
 * decoded here.
 */
#include "bmp_layout.h"

#include <algorithm>
#include <bit>

#include "bmp_decoder.h"
#include "error.h"

namespace platform {
namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;
// Byte 54, right behind a 40-byte info header; longer headers keep their masks at the same place.
constexpr std::uint64_t kMaskOffset = kFileHeaderBytes + 40;

enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitfields = 3,  // Huffman 1D in OS/2 2.x headers
  kJpeg = 4,       // RLE24 in OS/2 2.x headers
  kPng = 5,
  kAlphaBitfields = 6,
};

// The info header's family decides field widths, palette entry size and
// what the compression numbers mean.
enum class Family { kCore, kOs2, kWindows };

[[noreturn]] void Invalid() {
  throw Error(kInvalidBitmap);
}

class HeadReader {
 public:
  explicit HeadReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  // The wider reads all come down to this check, so a field past the end of the head throws
  // instead of reading outside it.
  std::uint8_t U8(std::uint64_t at) const {
    if (at >= bytes_.size()) Invalid();
    return static_cast<std::uint8_t>(bytes_[at]);
  }
  // Little-endian whatever the host's byte order: bytes 36 00 give 0x0036.
  std::uint16_t U16(std::uint64_t at) const {
    return static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8);
  }
  std::uint32_t U32(std::uint64_t at) const {
    return static_cast<std::uint32_t>(U16(at)) | static_cast<std::uint32_t>(U16(at + 2)) << 16;
  }
  std::int32_t I32(std::uint64_t at) const { return static_cast<std::int32_t>(U32(at)); }

 private:
  std::span<const std::byte> bytes_;
};

Family FamilyOf(std::uint32_t header_size) {
  switch (header_size) {
    case 12:
      return Family::kCore;
    case 16:
    case 64:
      return Family::kOs2;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
      return Family::kWindows;
    default:
      Invalid();
  }
}

// The mask must not be zero: countr_zero would give 32, too far to shift a 32-bit value. For
// 0x7C00 the shift is 10, bits is 5 and low is 0x1F; 0x1F & 0x20 is 0, so the mask is contiguous.
// A gap in the mask would leave a common bit.
BmpChannel ChannelFor(std::uint32_t mask) {
  BmpChannel channel;
  channel.mask = mask;
  channel.shift = std::countr_zero(mask);
  channel.bits = std::popcount(mask);
  const std::uint64_t low = mask >> channel.shift;
  channel.contiguous = (low & (low + 1)) == 0;
  return channel;
}

// Masks must each select some bits within the pixel and must not share any.
std::array<BmpChannel, 3> ChannelsFor(std::array<std::uint32_t, 3> masks, int bits_per_pixel) {
  // Shifted in 64 bits, since a shift by 32 would be undefined on a 32-bit value.
  const std::uint64_t pixel_bits = (std::uint64_t{1} << bits_per_pixel) - 1;
  std::uint32_t seen = 0;
  std::array<BmpChannel, 3> channels;
  for (std::size_t i = 0; i < masks.size(); ++i) {
    if (masks[i] == 0 || (masks[i] & ~pixel_bits) != 0 || (masks[i] & seen) != 0) Invalid();
    seen |= masks[i];
    channels[i] = ChannelFor(masks[i]);
  }
  return channels;
}

// Plain 16- and 32-bit pixels count as bitfields with default masks, so one path serves both.
// Combinations that return nothing here reach Invalid at the end.
BmpEncoding EncodingFor(Family family, std::uint32_t compression, int bits_per_pixel) {
  const bool windows = family == Family::kWindows;
  switch (compression) {
    case kRgb:
      switch (bits_per_pixel) {
        case 1:
        case 4:
        case 8:
          return BmpEncoding::kIndexed;
        case 24:
          return BmpEncoding::kBgr24;
        case 2:
          if (windows) return BmpEncoding::kIndexed;
          break;
        case 16:
        case 32:
          if (windows) return BmpEncoding::kBitfields;
          break;
        case 64:
          if (windows) return BmpEncoding::kBgra64;
          break;
      }
      break;
    case kRle8:
      if (family != Family::kCore && bits_per_pixel == 8) return BmpEncoding::kRle8;
      break;
    case kRle4:
      if (family != Family::kCore && bits_per_pixel == 4) return BmpEncoding::kRle4;
      break;
    case kBitfields:
    case kAlphaBitfields:
      if (windows && (bits_per_pixel == 16 || bits_per_pixel == 32)) return BmpEncoding::kBitfields;
      break;
  }
  // JPEG, PNG, OS/2 Huffman and RLE24, CMYK and anything unknown.
  Invalid();
}

std::array<std::uint32_t, 3> DefaultMasks(int bits_per_pixel) {
  if (bits_per_pixel == 16) return {0x7C00, 0x03E0, 0x001F};
  return {0xFF0000, 0xFF00, 0xFF};
}

}  // namespace

BmpLayout ParseBmpLayout(std::span<const std::byte> head, std::uint64_t file_size) {
  const HeadReader in(head.first(std::min(head.size(), kBmpHeadBytes)));
  if (in.U8(0) != 'B' || in.U8(1) != 'M') Invalid();
  // A file shorter than its own header says has been cut short.
  if (in.U32(2) > file_size) Invalid();
  const std::uint64_t pixel_offset = in.U32(10);
  const std::uint32_t header_size = in.U32(14);
  const Family family = FamilyOf(header_size);

  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t planes = 0;
  int bits_per_pixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t image_size = 0;
  std::uint32_t colors_used = 0;
  if (family == Family::kCore) {
    width = in.U16(18);
    height = in.U16(20);
    planes = in.U16(22);
    bits_per_pixel = in.U16(24);
  } else {
    width = in.I32(18);
    height = in.I32(22);
    planes = in.U16(26);
    bits_per_pixel = in.U16(28);
    // A 16-byte header ends at byte 30, so these fields would be read from whatever follows it;
    // the defaults stand instead.
    if (header_size > 16) {
      compression = in.U32(30);
      image_size = in.U32(34);
      colors_used = in.U32(46);
    }
  }
  if (planes != 1 || width <= 0 || height == 0) Invalid();

  BmpLayout layout;
  layout.top_down = height < 0;
  // Held in 64 bits, so even the lowest 32-bit height can be negated.
  height = height < 0 ? -height : height;
  // Neither factor exceeds 2^31, so the product can't overflow before it is compared with the
  // limit.
  const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (pixels > kMaxDecodedBytes / sizeof(std::uint32_t)) Invalid();
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  layout.bits_per_pixel = bits_per_pixel;
  layout.encoding = EncodingFor(family, compression, bits_per_pixel);
  layout.pixel_offset = pixel_offset;
  const bool rle = layout.encoding == BmpEncoding::kRle8 || layout.encoding == BmpEncoding::kRle4;
  if (rle && layout.top_down) Invalid();

  std::uint64_t tables_start = kFileHeaderBytes + header_size;
  if (layout.encoding == BmpEncoding::kBitfields) {
    std::array<std::uint32_t, 3> masks = DefaultMasks(bits_per_pixel);
    if (compression != kRgb) {
      // A 40-byte header is followed by the masks; longer headers hold them.
      if (header_size == 40) tables_start += compression == kAlphaBitfields ? 16 : 12;
      masks = {in.U32(kMaskOffset), in.U32(kMaskOffset + 4), in.U32(kMaskOffset + 8)};
    }
    layout.channels = ChannelsFor(masks, bits_per_pixel);
  }
  // Also keeps the subtraction that measures the palette's room from wrapping below zero.
  if (pixel_offset < tables_start) Invalid();

  // Indices the file gives no colour for stay opaque black.
  layout.palette.fill(0xFF000000);
  if (bits_per_pixel <= 8) {
    const std::uint64_t entry_bytes = family == Family::kCore ? 3 : 4;
    // With a 40-byte header, no masks and pixels at byte 1078, (1078 - 54) / 4 leaves room for 256
    // entries.
    const std::uint64_t room = (pixel_offset - tables_start) / entry_bytes;
    const std::uint64_t full = std::uint64_t{1} << bits_per_pixel;
    // An explicit count must fit before the pixels; an implied full palette
    // is cut to the room there is, as some writers leave it short.
    if (colors_used > room) Invalid();
    // A larger count that fits is still capped: 300 declared colours at 8 bits load 256.
    const std::uint64_t count = std::min(colors_used != 0 ? colors_used : room, full);
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::uint64_t at = tables_start + i * entry_bytes;
      layout.palette[i] = 0xFF000000 | std::uint32_t{in.U8(at + 2)} << 16 |
                          std::uint32_t{in.U8(at + 1)} << 8 | in.U8(at);
    }
  }

  if (pixel_offset > file_size) Invalid();
  if (rle) {
    // Every two-byte code draws a pixel or ends a row or the picture (a delta
    // takes four), so a real stream is never longer than this.
    const std::uint64_t longest = 4 * (pixels + static_cast<std::uint64_t>(height)) + 4;
    if (image_size != 0 && pixel_offset + image_size > file_size) Invalid();
    // Without a declared size the stream runs to the end of the file; the offset check above keeps
    // this subtraction from wrapping.
    const std::uint64_t stored = image_size != 0 ? image_size : file_size - pixel_offset;
    layout.pixel_bytes = std::min(stored, longest);
  } else {
    // Rows are padded to whole 32-bit words: 118 pixels at 4 bits are 472 bits, (472 + 31) / 32 =
    // 15 words, so 60 bytes.
    layout.row_bytes =
        (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits_per_pixel) + 31) / 32 *
        4;
    layout.pixel_bytes = layout.row_bytes * static_cast<std::uint64_t>(height);
    if (pixel_offset + layout.pixel_bytes > file_size) Invalid();
    // The declared size doesn't set how much is read here, but one reaching past the file still
    // rejects it.
    if (pixel_offset + image_size > file_size) Invalid();
  }
  return layout;
}

}  // namespace platform

#include "bmp_layout.h"

#include <algorithm>
#include <bit>

#include "bmp_decoder.h"
#include "error.h"

namespace picture {
namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;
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

  std::uint8_t U8(std::uint64_t at) const {
    if (at >= bytes_.size()) Invalid();
    return static_cast<std::uint8_t>(bytes_[at]);
  }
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

// The info header's fields, before any is checked.
struct InfoHeader {
  std::uint32_t size = 0;
  Family family = Family::kWindows;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t planes = 0;
  int bits_per_pixel = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t image_size = 0;
  std::uint32_t colors_used = 0;
};

InfoHeader ReadInfoHeader(const HeadReader& in) {
  InfoHeader header;
  header.size = in.U32(14);
  header.family = FamilyOf(header.size);
  if (header.family == Family::kCore) {
    header.width = in.U16(18);
    header.height = in.U16(20);
    header.planes = in.U16(22);
    header.bits_per_pixel = in.U16(24);
    return header;
  }
  header.width = in.I32(18);
  header.height = in.I32(22);
  header.planes = in.U16(26);
  header.bits_per_pixel = in.U16(28);
  // The shortest OS/2 2.x header stops here; the rest then reads as zero.
  if (header.size > 16) {
    header.compression = in.U32(30);
    header.image_size = in.U32(34);
    header.colors_used = in.U32(46);
  }
  return header;
}

// Fills the palette from `start`; what the file does not give stays black.
void ReadPalette(const HeadReader& in, const InfoHeader& header, std::uint64_t start,
                 BmpLayout& layout) {
  layout.palette.fill(0xFF000000);
  if (header.bits_per_pixel > 8) return;
  const std::uint64_t entry_bytes = header.family == Family::kCore ? 3 : 4;
  const std::uint64_t room = (layout.pixel_offset - start) / entry_bytes;
  const std::uint64_t full = std::uint64_t{1} << header.bits_per_pixel;
  // An explicit count must fit before the pixels; an implied full palette
  // is cut to the room there is, as some writers leave it short.
  if (header.colors_used > room) Invalid();
  const std::uint64_t count = std::min(header.colors_used != 0 ? header.colors_used : room, full);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = start + i * entry_bytes;
    layout.palette[i] = 0xFF000000 | std::uint32_t{in.U8(at + 2)} << 16 |
                        std::uint32_t{in.U8(at + 1)} << 8 | in.U8(at);
  }
}

// Where the pixel data ends, which must be within the file.
void SetPixelExtent(const InfoHeader& header, std::uint64_t file_size, BmpLayout& layout) {
  const std::uint64_t offset = layout.pixel_offset;
  if (offset > file_size) Invalid();
  const auto width = static_cast<std::uint64_t>(layout.width);
  const auto height = static_cast<std::uint64_t>(layout.height);
  if (layout.encoding == BmpEncoding::kRle8 || layout.encoding == BmpEncoding::kRle4) {
    // Every two-byte code draws a pixel or ends a row or the picture (a delta
    // takes four), so a real stream is never longer than this.
    const std::uint64_t longest = 4 * (width * height + height) + 4;
    if (header.image_size != 0 && offset + header.image_size > file_size) Invalid();
    const std::uint64_t stored = header.image_size != 0 ? header.image_size : file_size - offset;
    layout.pixel_bytes = std::min(stored, longest);
    return;
  }
  layout.row_bytes = (width * static_cast<std::uint64_t>(header.bits_per_pixel) + 31) / 32 * 4;
  layout.pixel_bytes = layout.row_bytes * height;
  // The size field is optional here, but when given it must not promise more
  // than the file holds.
  if (offset + layout.pixel_bytes > file_size || offset + header.image_size > file_size) {
    Invalid();
  }
}

}  // namespace

BmpLayout ParseBmpLayout(std::span<const std::byte> head, std::uint64_t file_size) {
  const HeadReader in(head.first(std::min(head.size(), kBmpHeadBytes)));
  if (in.U8(0) != 'B' || in.U8(1) != 'M') Invalid();
  // A file shorter than its own header says has been cut short.
  if (in.U32(2) > file_size) Invalid();
  const InfoHeader header = ReadInfoHeader(in);
  if (header.planes != 1 || header.width <= 0 || header.height == 0) Invalid();
  const std::int64_t height = header.height < 0 ? -header.height : header.height;
  if (static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(height) >
      kMaxDecodedBytes / sizeof(std::uint32_t)) {
    Invalid();
  }

  BmpLayout layout;
  layout.width = static_cast<int>(header.width);
  layout.height = static_cast<int>(height);
  layout.top_down = header.height < 0;
  layout.bits_per_pixel = header.bits_per_pixel;
  layout.encoding = EncodingFor(header.family, header.compression, header.bits_per_pixel);
  layout.pixel_offset = in.U32(10);
  const bool rle = layout.encoding == BmpEncoding::kRle8 || layout.encoding == BmpEncoding::kRle4;
  if (rle && layout.top_down) Invalid();

  std::uint64_t tables_start = kFileHeaderBytes + header.size;
  if (layout.encoding == BmpEncoding::kBitfields) {
    std::array<std::uint32_t, 3> masks = DefaultMasks(header.bits_per_pixel);
    if (header.compression != kRgb) {
      // A 40-byte header is followed by the masks; longer headers hold them.
      if (header.size == 40) tables_start += header.compression == kAlphaBitfields ? 16 : 12;
      masks = {in.U32(kMaskOffset), in.U32(kMaskOffset + 4), in.U32(kMaskOffset + 8)};
    }
    layout.channels = ChannelsFor(masks, header.bits_per_pixel);
  }
  if (layout.pixel_offset < tables_start) Invalid();
  ReadPalette(in, header, tables_start, layout);
  SetPixelExtent(header, file_size, layout);
  return layout;
}

}  // namespace picture

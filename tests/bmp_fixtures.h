#pragma once

// Small bitmap files written byte by byte, each with the pixels it must
// decode to or none when it must be refused. Shared by the decoder's tests
// and the fuzzer's seed corpus.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace bmp_fixtures {

using Bytes = std::vector<std::byte>;

inline void Put8(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::byte>(v & 0xFF));
}
inline void Put16(Bytes& out, std::uint32_t v) {
  Put8(out, v);
  Put8(out, v >> 8);
}
inline void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v);
  Put16(out, v >> 16);
}

// Header kinds by their size field.
enum : std::uint32_t { kCore = 12, kOs2Short = 16, kInfo = 40, kOs2 = 64, kV4 = 108, kV5 = 124 };
enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6 };

// A file in the order it is stored: file header, info header, masks after a
// 40-byte header, palette, gap, pixel data. Fields left unset are computed
// as an honest writer would.
class File {
 public:
  File& HeaderSize(std::uint32_t v) {
    header_size_ = v;
    return *this;
  }
  File& Width(std::int32_t v) {
    width_ = v;
    return *this;
  }
  File& Height(std::int32_t v) {
    height_ = v;
    return *this;
  }
  File& Planes(std::uint16_t v) {
    planes_ = v;
    return *this;
  }
  File& Bits(std::uint16_t v) {
    bits_ = v;
    return *this;
  }
  File& Compression(std::uint32_t v) {
    compression_ = v;
    return *this;
  }
  File& ImageSize(std::uint32_t v) {
    image_size_ = v;
    return *this;
  }
  File& ColorsUsed(std::uint32_t v) {
    colors_used_ = v;
    return *this;
  }
  File& Masks(std::vector<std::uint32_t> v) {
    masks_ = std::move(v);
    return *this;
  }
  File& Palette(std::vector<std::uint32_t> v) {
    palette_ = std::move(v);
    return *this;
  }
  File& Gap(std::uint32_t v) {
    gap_ = v;
    return *this;
  }
  File& Pixels(std::vector<std::uint8_t> v) {
    pixels_ = std::move(v);
    return *this;
  }
  File& FileSize(std::uint32_t v) {
    file_size_ = v;
    return *this;
  }
  File& PixelOffset(std::uint32_t v) {
    pixel_offset_ = v;
    return *this;
  }
  File& Signature(std::string v) {
    signature_ = std::move(v);
    return *this;
  }

  Bytes Build() const {
    Bytes info;
    Put32(info, header_size_);
    if (header_size_ == kCore) {
      Put16(info, static_cast<std::uint32_t>(width_));
      Put16(info, static_cast<std::uint32_t>(height_));
      Put16(info, planes_);
      Put16(info, bits_);
    } else {
      Put32(info, static_cast<std::uint32_t>(width_));
      Put32(info, static_cast<std::uint32_t>(height_));
      Put16(info, planes_);
      Put16(info, bits_);
      Put32(info, compression_);
      Put32(info, image_size_);
      Put32(info, 2835);  // 72 dpi
      Put32(info, 2835);
      Put32(info, colors_used_);
      Put32(info, 0);
      for (const std::uint32_t mask : masks_) {
        if (info.size() < header_size_) Put32(info, mask);
      }
      info.resize(header_size_);
    }
    if (header_size_ == kInfo) {
      for (const std::uint32_t mask : masks_) Put32(info, mask);
    }
    for (const std::uint32_t colour : palette_) {
      Put8(info, colour);
      Put8(info, colour >> 8);
      Put8(info, colour >> 16);
      if (header_size_ != kCore) Put8(info, 0);
    }
    info.resize(info.size() + gap_);

    const auto offset = static_cast<std::uint32_t>(14 + info.size());
    Bytes out;
    Put8(out, static_cast<unsigned char>(signature_[0]));
    Put8(out, static_cast<unsigned char>(signature_[1]));
    Put32(out, file_size_.value_or(static_cast<std::uint32_t>(offset + pixels_.size())));
    Put32(out, 0);
    Put32(out, pixel_offset_.value_or(offset));
    out.insert(out.end(), info.begin(), info.end());
    for (const std::uint8_t byte : pixels_) Put8(out, byte);
    return out;
  }

 private:
  std::uint32_t header_size_ = kInfo;
  std::int32_t width_ = 2;
  std::int32_t height_ = 2;
  std::uint16_t planes_ = 1;
  std::uint16_t bits_ = 24;
  std::uint32_t compression_ = kRgb;
  std::uint32_t image_size_ = 0;
  std::uint32_t colors_used_ = 0;
  std::vector<std::uint32_t> masks_;    // in the header when it has room, else after it
  std::vector<std::uint32_t> palette_;  // 0xRRGGBB
  std::uint32_t gap_ = 0;
  std::vector<std::uint8_t> pixels_;  // exactly as stored
  std::optional<std::uint32_t> file_size_;
  std::optional<std::uint32_t> pixel_offset_;
  std::string signature_ = "BM";
};

// Replaces the little-endian 32-bit field at `at`.
inline Bytes Patched(Bytes bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::byte>(value >> (8 * i));
  return bytes;
}
inline Bytes Truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}
// Cut short with the file size field telling the truth, so that the cut
// itself is what a reader must notice.
inline Bytes Cut(Bytes bytes, std::size_t size) {
  return Truncated(Patched(std::move(bytes), 2, static_cast<std::uint32_t>(size)), size);
}
inline Bytes Appended(Bytes bytes, std::size_t count) {
  bytes.resize(bytes.size() + count, std::byte{0x5A});
  return bytes;
}

struct Fixture {
  std::string name;
  Bytes bytes;
  int width = 0;  // 0: the file must be refused
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows top to bottom
};

inline void PrintTo(const Fixture& fixture, std::ostream* out) {
  *out << fixture.name;
}

inline Fixture Valid(std::string name, const Bytes& bytes, int width, int height,
                     std::vector<std::uint32_t> pixels) {
  return {std::move(name), bytes, width, height, std::move(pixels)};
}
inline Fixture Invalid(std::string name, const Bytes& bytes) {
  return {std::move(name), bytes, 0, 0, {}};
}

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrey = 0x808080;

// Field offsets within the file.
constexpr std::size_t kFileSizeAt = 2;
constexpr std::size_t kOffsetAt = 10;
constexpr std::size_t kHeightAt = 22;
constexpr std::size_t kImageSizeAt = 34;
constexpr std::size_t kColorsUsedAt = 46;

// 24 bits, 3 x 2, bottom-up: each row of 9 bytes padded to 12.
inline File Rgb24() {
  return File().Width(3).Pixels({0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0, 0, 0,  //
                                 0xFF, 0xFF, 0xFF, 0x80, 0x80, 0x80, 0x00, 0x00, 0x00, 0, 0, 0});
}
inline std::vector<std::uint32_t> Rgb24Pixels() {
  return {kWhite, kGrey, kBlack, kRed, kGreen, kBlue};
}

// 8 bits, 2 x 2, four colours.
inline File Pal8() {
  return File()
      .Bits(8)
      .ColorsUsed(4)
      .Palette({kRed, kGreen, kBlue, kWhite})
      .Pixels({0, 1, 0, 0, 2, 3, 0, 0});
}

// RLE8, 4 x 3, bottom-up; skipped pixels show the first colour, grey.
inline File Rle8(std::vector<std::uint8_t> stream) {
  return File()
      .Width(4)
      .Height(3)
      .Bits(8)
      .Compression(kRle8)
      .ImageSize(static_cast<std::uint32_t>(stream.size()))
      .ColorsUsed(4)
      .Palette({kGrey, kRed, kGreen, kBlue})
      .Pixels(std::move(stream));
}

// RLE4, 5 x 2, bottom-up.
inline File Rle4(std::vector<std::uint8_t> stream) {
  return File()
      .Width(5)
      .Height(2)
      .Bits(4)
      .Compression(kRle4)
      .ImageSize(static_cast<std::uint32_t>(stream.size()))
      .ColorsUsed(4)
      .Palette({kGrey, kRed, kGreen, kBlue})
      .Pixels(std::move(stream));
}

// 32 bits, 1 x 1, masks of any kind; the pixel is 0xAABBCCDD.
inline File Masked32(std::uint32_t header_size, std::uint32_t compression,
                     std::vector<std::uint32_t> masks) {
  return File()
      .HeaderSize(header_size)
      .Width(1)
      .Height(1)
      .Bits(32)
      .Compression(compression)
      .Masks(std::move(masks))
      .Pixels({0xDD, 0xCC, 0xBB, 0xAA});
}

// 16 bits, 2 x 1 with two pixels (little-endian) under the given masks.
inline File Masked16(std::vector<std::uint32_t> masks, std::uint16_t first, std::uint16_t second) {
  return File()
      .Width(2)
      .Height(1)
      .Bits(16)
      .Compression(masks.empty() ? kRgb : kBitfields)
      .Masks(std::move(masks))
      .Pixels({static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(first >> 8),
               static_cast<std::uint8_t>(second), static_cast<std::uint8_t>(second >> 8)});
}

// 64 bits, 2 x 1: signed 1.0 = 8192 samples, blue, green, red, alpha.
inline File Rgba64(std::vector<std::int16_t> samples) {
  std::vector<std::uint8_t> pixels;
  for (const std::int16_t s : samples) {
    pixels.push_back(static_cast<std::uint8_t>(s & 0xFF));
    pixels.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
  }
  return File().Width(2).Height(1).Bits(64).Pixels(std::move(pixels));
}

inline std::vector<Fixture> All() {
  std::vector<Fixture> all;
  const auto add = [&](Fixture fixture) { all.push_back(std::move(fixture)); };

  // Depths and orientations of uncompressed pixels.
  add(Valid("Rgb24BottomUp", Rgb24().Build(), 3, 2, Rgb24Pixels()));
  {
    File file = Rgb24();
    file.Height(-2);
    add(Valid("Rgb24TopDown", file.Build(), 3, 2, {kRed, kGreen, kBlue, kWhite, kGrey, kBlack}));
  }
  // Five pixels: four taken a group at a time, then one alone; 15 bytes + 1.
  add(Valid("Rgb24FivePixels",
            File()
                .Width(5)
                .Height(1)
                .Pixels({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
                         0x0D, 0x0E, 0x0F, 0xFF})
                .Build(),
            5, 1, {0x030201, 0x060504, 0x090807, 0x0C0B0A, 0x0F0E0D}));
  add(Valid("Pal8", Pal8().Build(), 2, 2, {kBlue, kWhite, kRed, kGreen}));
  {
    File file = Pal8();
    file.Height(-2);
    add(Valid("Pal8TopDown", file.Build(), 2, 2, {kRed, kGreen, kBlue, kWhite}));
  }
  // 1 bit, 9 x 2: the ninth pixel sits in the row's second byte.
  add(Valid("Pal1",
            File()
                .Width(9)
                .Bits(1)
                .Palette({kBlack, kWhite})
                .Pixels({0b10000000, 0b10000000, 0, 0, 0b01010101, 0b00000000, 0, 0})
                .Build(),
            9, 2,
            {kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack,  //
             kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite}));
  add(Valid("Pal2",
            File()
                .Width(5)
                .Height(1)
                .Bits(2)
                .Palette({kBlack, kRed, kGreen, kBlue})
                .Pixels({0b00011011, 0b01000000, 0, 0})
                .Build(),
            5, 1, {kBlack, kRed, kGreen, kBlue, kRed}));
  // Palette of three: index 3 and above read as black.
  add(Valid("Pal4ShortPaletteIndexPastEnd",
            File()
                .Width(3)
                .Height(1)
                .Bits(4)
                .ColorsUsed(3)
                .Palette({kWhite, kRed, kGreen})
                .Pixels({0x2F, 0x10, 0, 0})
                .Build(),
            3, 1, {kGreen, kBlack, kRed}));
  // No count given and room for two colours only before the pixels.
  add(Valid(
      "Pal8ImpliedPaletteCutShort",
      File().Width(3).Height(1).Bits(8).Palette({kRed, kGreen}).Pixels({1, 0, 200, 0}).Build(), 3,
      1, {kGreen, kRed, kBlack}));
  {
    File file = Pal8();
    std::vector<std::uint32_t> palette = {kRed, kGreen, kBlue, kWhite};
    palette.resize(300, kGrey);
    file.ColorsUsed(300).Palette(palette);
    add(Valid("Pal8MoreColoursThanIndices", file.Build(), 2, 2, {kBlue, kWhite, kRed, kGreen}));
  }
  {
    File file = Pal8();
    file.Gap(10);
    add(Valid("GapBeforePixels", file.Build(), 2, 2, {kBlue, kWhite, kRed, kGreen}));
  }
  add(Valid("TrailingBytes", Appended(Pal8().Build(), 7), 2, 2, {kBlue, kWhite, kRed, kGreen}));
  {
    File file = Pal8();
    file.FileSize(26);  // some OS/2 writers store the headers' size here
    add(Valid("FileSizeFieldSmall", file.Build(), 2, 2, {kBlue, kWhite, kRed, kGreen}));
  }
  add(Valid("Rgb32", File().Width(1).Height(1).Bits(32).Pixels({0x10, 0x20, 0x30, 0xEE}).Build(), 1,
            1, {0x302010}));
  // 5-5-5: the top bit is unused and full channels are pure white.
  add(Valid("Rgb16Default", Masked16({}, 0xFFFF, 0x0401).Build(), 2, 1, {kWhite, 0x080008}));
  add(Valid("Bitfields16_565", Masked16({0xF800, 0x07E0, 0x001F}, 0xF800, 0x07FF).Build(), 2, 1,
            {kRed, 0x00FFFF}));
  // Two red bits, three green, one blue: 1/3 of red is 85, 5/7 of green 182.
  add(Valid("Bitfields16_231", Masked16({0x0030, 0x000E, 0x0001}, 0x001B, 0x0001).Build(), 2, 1,
            {0x55B6FF, 0x0000FF}));
  add(Valid("Bitfields32_8888",
            Masked32(kInfo, kBitfields, {0x000000FF, 0x0000FF00, 0x00FF0000}).Build(), 1, 1,
            {0xDDCCBB}));
  // Red takes the bits 0x8000000F of 0xAABBCCDD: 0b1'1101 of 31 is 239.
  add(Valid("Bitfields32NonContiguous",
            Masked32(kInfo, kBitfields, {0x8000000F, 0x00F00000, 0x000F0000}).Build(), 1, 1,
            {0xEFBBBB}));
  add(Valid("Bitfields32Wide",
            Masked32(kInfo, kBitfields, {0xFFFF0000, 0x0000FF00, 0x000000FF}).Build(), 1, 1,
            {0xAACCDD}));
  add(Valid(
      "AlphaBitfieldsAfterInfoHeader",
      Masked32(kInfo, kAlphaBitfields, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}).Build(), 1,
      1, {0xBBCCDD}));
  add(Valid("Bitfields52ByteHeader",
            Masked32(52, kBitfields, {0x0000FF00, 0x00FF0000, 0xFF000000}).Build(), 1, 1,
            {0xCCBBAA}));
  add(Valid("AlphaBitfields56ByteHeader",
            Masked32(56, kAlphaBitfields, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}).Build(),
            1, 1, {0xBBCCDD}));
  add(Valid("BitfieldsV4Header",
            Masked32(kV4, kBitfields, {0x000000FF, 0x0000FF00, 0x00FF0000, 0}).Build(), 1, 1,
            {0xDDCCBB}));
  add(Valid("BitfieldsV5Header",
            Masked32(kV5, kBitfields, {0x00FF0000, 0x000000FF, 0x0000FF00, 0}).Build(), 1, 1,
            {0xBBDDCC}));
  // Masks in a V5 header mean nothing without BI_BITFIELDS.
  add(Valid("V5RgbIgnoresMasks",
            Masked32(kV5, kRgb, {0x000000FF, 0x0000FF00, 0x00FF0000, 0}).Build(), 1, 1,
            {0xBBCCDD}));
  {
    File file = Rgb24();
    file.HeaderSize(kV4);
    add(Valid("Rgb24V4Header", file.Build(), 3, 2, Rgb24Pixels()));
  }
  // Linear light through the sRGB curve: 0.5 is 188; below 0 and above 1 clamp.
  add(Valid("Rgba64", Rgba64({8192, 4096, 0, 8192, -100, 9000, 2048, 0}).Build(), 2, 1,
            {0x00BCFF, 0x89FF00}));

  // Older headers.
  add(Valid("CorePal8",
            File()
                .HeaderSize(kCore)
                .Bits(8)
                .Palette({kRed, kGreen, kBlue})
                .Pixels({0, 1, 0, 0, 2, 0, 0, 0})
                .Build(),
            2, 2, {kBlue, kRed, kRed, kGreen}));
  {
    File file = Rgb24();
    file.HeaderSize(kCore);
    add(Valid("CoreRgb24", file.Build(), 3, 2, Rgb24Pixels()));
  }
  {
    File file = Pal8();
    std::vector<std::uint32_t> palette = {kRed, kGreen, kBlue, kWhite};
    palette.resize(256, kBlack);
    file.HeaderSize(kOs2Short).Palette(palette);
    add(Valid("Os2ShortHeaderPal8", file.Build(), 2, 2, {kBlue, kWhite, kRed, kGreen}));
  }
  {
    File file = Pal8();
    file.HeaderSize(kOs2);
    add(Valid("Os2HeaderPal8", file.Build(), 2, 2, {kBlue, kWhite, kRed, kGreen}));
  }

  // Run-length encoding. Bottom row: absolute run of three with its pad
  // byte, a run of one, end of line. Middle row: a run of two, then a delta
  // one right and one up. Top row: a run of one, end of bitmap.
  const std::vector<std::uint8_t> rle8 = {0x00, 0x03, 0x02, 0x03, 0x01, 0x00, 0x01,
                                          0x02, 0x00, 0x00, 0x02, 0x01, 0x00, 0x02,
                                          0x01, 0x01, 0x01, 0x03, 0x00, 0x01};
  const std::vector<std::uint32_t> rle8_pixels = {kGrey,  kGrey, kGrey, kBlue,  //
                                                  kRed,   kRed,  kGrey, kGrey,  //
                                                  kGreen, kBlue, kRed,  kGreen};
  add(Valid("Rle8", Rle8(rle8).Build(), 4, 3, rle8_pixels));
  {
    File file = Rle8(rle8);
    file.ImageSize(0);  // the stream runs to the end of the file
    add(Valid("Rle8WithoutImageSize", file.Build(), 4, 3, rle8_pixels));
  }
  add(Valid("Rle8EarlyEndOfBitmap", Rle8({0x04, 0x01, 0x00, 0x01}).Build(), 4, 3,
            {kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kRed, kRed, kRed, kRed}));
  // Bottom row: five pixels alternating the two nibbles of 0x12. Top row: an
  // absolute run of five nibbles in three bytes and a pad byte.
  add(Valid("Rle4",
            Rle4({0x05, 0x12, 0x00, 0x00, 0x00, 0x05, 0x31, 0x23, 0x10, 0x00, 0x00, 0x01}).Build(),
            5, 2, {kBlue, kRed, kGreen, kBlue, kRed, kRed, kGreen, kRed, kGreen, kRed}));
  add(Valid("Rle4DeltaAndEarlyEnd", Rle4({0x00, 0x02, 0x02, 0x01, 0x01, 0x30, 0x00, 0x01}).Build(),
            5, 2, {kGrey, kGrey, kBlue, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey}));

  // Runs that stray outside the picture: what falls past a row's end is
  // dropped and decoding goes on at the next line; a stream that leaves the
  // top row ends there, with or without its end-of-bitmap code.
  const std::tuple<const char*, std::vector<std::uint8_t>, std::vector<std::uint32_t>>
      stray_rle8[] = {
          // Five reds on a row of four, then a green on the next row.
          {"Rle8RunPastRow",
           {0x05, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01},
           {kGrey, kGrey, kGrey, kGrey, kGreen, kGrey, kGrey, kGrey, kRed, kRed, kRed, kRed}},
          // Absolute run of five with its pad byte: the fifth, green, is dropped.
          {"Rle8AbsolutePastRow",
           {0x00, 0x05, 1, 2, 3, 1, 2, 0, 0x00, 0x00, 0x01, 0x03, 0x00, 0x01},
           {kGrey, kGrey, kGrey, kGrey, kBlue, kGrey, kGrey, kGrey, kRed, kGreen, kBlue, kRed}},
          // A red, a delta four right to past the edge, a blue that is dropped,
          // end of line, a green.
          {"Rle8DeltaPastRow",
           {0x01, 0x01, 0x00, 0x02, 0x04, 0x00, 0x01, 0x03, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01},
           {kGrey, kGrey, kGrey, kGrey, kGreen, kGrey, kGrey, kGrey, kRed, kGrey, kGrey, kGrey}},
          // A red, then a delta four rows up; nothing after it is read.
          {"Rle8DeltaPastTop",
           {0x01, 0x01, 0x00, 0x02, 0x00, 0x04},
           {kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kRed, kGrey, kGrey, kGrey}},
          // A delta to just above the top row, then a run that is not drawn.
          {"Rle8RunAboveTop",
           {0x00, 0x02, 0x00, 0x03, 0x01, 0x01, 0x00, 0x01},
           {kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey}},
          // A colour and an end of line for each row, then a red on a fourth row.
          {"Rle8LinesPastTop",
           {0x01, 0x01, 0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x01, 0x03, 0x00, 0x00, 0x01, 0x01,
            0x00, 0x00, 0x00, 0x01},
           {kBlue, kGrey, kGrey, kGrey, kGreen, kGrey, kGrey, kGrey, kRed, kGrey, kGrey, kGrey}},
      };
  for (const auto& [name, stream, pixels] : stray_rle8) {
    add(Valid(name, Rle8(stream).Build(), 4, 3, pixels));
  }
  // Six pixels of the nibbles 1 and 2 on a row of five, then a blue above.
  add(Valid("Rle4RunPastRow", Rle4({0x06, 0x12, 0x00, 0x00, 0x01, 0x30, 0x00, 0x01}).Build(), 5, 2,
            {kBlue, kGrey, kGrey, kGrey, kGrey, kRed, kGreen, kRed, kGreen, kRed}));
  // Absolute run of six nibbles in three bytes and a pad byte: the sixth is dropped.
  add(Valid("Rle4AbsolutePastRow", Rle4({0x00, 0x06, 0x12, 0x31, 0x23, 0x00, 0x00, 0x01}).Build(),
            5, 2, {kGrey, kGrey, kGrey, kGrey, kGrey, kRed, kGreen, kBlue, kRed, kGreen}));

  // Refusals: the file is not a bitmap or stops short.
  add(Invalid("Empty", {}));
  add(Invalid("SignatureOnly", Truncated(Pal8().Build(), 2)));
  add(Invalid("FileHeaderOnly", Cut(Pal8().Build(), 14)));
  add(Invalid("InfoHeaderCut", Cut(Pal8().Build(), 30)));
  add(Invalid("PaletteCut", Cut(Pal8().Build(), 60)));
  {
    File file = Pal8();
    file.Signature("BA");
    add(Invalid("WrongSignature", file.Build()));
  }
  add(Invalid("PixelsCut", Truncated(Rgb24().Build(), Rgb24().Build().size() - 1)));
  add(Invalid("LastRowPaddingCut", Cut(Rgb24().Build(), Rgb24().Build().size() - 1)));
  add(Invalid(
      "FileSizeFieldPastEnd",
      Patched(Pal8().Build(), kFileSizeAt, static_cast<std::uint32_t>(Pal8().Build().size() + 1))));
  add(Invalid("ImageSizeFieldPastEnd", Patched(Rgb24().Build(), kImageSizeAt, 0xFFFFFF00)));

  // Refusals: the header lies or names what we do not read.
  for (const std::uint32_t size : {0u, 44u, 66u, 200u}) {
    File file = Pal8();
    file.HeaderSize(size);
    add(Invalid("HeaderSize" + std::to_string(size), file.Build()));
  }
  {
    File file = Pal8();
    file.Planes(2);
    add(Invalid("TwoPlanes", file.Build()));
  }
  for (const std::int32_t width : {0, -2}) {
    File file = Pal8();
    file.Width(width);
    add(Invalid("Width" + std::string(width < 0 ? "Negative" : "Zero"), file.Build()));
  }
  {
    File file = Pal8();
    file.Height(0);
    add(Invalid("HeightZero", file.Build()));
  }
  for (const std::uint16_t bits : {0, 3, 7, 30000}) {
    File file = Pal8();
    file.Bits(bits);
    add(Invalid("Bits" + std::to_string(bits), file.Build()));
  }
  {
    File file = Rgb24();
    file.HeaderSize(kCore);
    file.Bits(32);
    add(Invalid("CoreRgb32", file.Build()));
  }
  const std::pair<const char*, File> unsupported[] = {
      {"Jpeg", File().Compression(4)},
      {"Png", File().Compression(5)},
      {"UnknownCompression", File().Compression(7)},
      {"Cmyk", File().Bits(32).Compression(11)},
      {"Os2Huffman", File().HeaderSize(kOs2).Bits(1).Compression(3)},
      {"Os2Rle24", File().HeaderSize(kOs2).Compression(4)},
      {"Rle8At4Bits", File().Bits(4).Compression(kRle8)},
      {"Rle4At8Bits", File().Bits(8).Compression(kRle4)},
      {"BitfieldsAt24Bits", File().Bits(24).Compression(kBitfields)},
      {"BitfieldsAt8Bits", File().Bits(8).Compression(kBitfields)},
  };
  for (const auto& [name, header] : unsupported) {
    add(Invalid(name, File(header).Pixels(std::vector<std::uint8_t>(64)).Build()));
  }
  // Limits: 8193 x 8193 pixels is past the 256 MiB a picture may take.
  for (const auto& [name, width, height] :
       {std::tuple{"TooLarge", 8193, 8193}, std::tuple{"Huge", 0x7FFFFFFF, 0x7FFFFFFF},
        std::tuple{"HeightMinimum", 1, -0x7FFFFFFF - 1}}) {
    File file = Pal8();
    file.Width(width);
    file.Height(height);
    add(Invalid(name, file.Build()));
  }
  for (const auto& [name, offset] :
       {std::pair{"OffsetZero", 0u}, std::pair{"OffsetInHeader", 20u},
        std::pair{"OffsetInPalette", 54u + 8u}, std::pair{"OffsetPastEnd", 0xFFFFFFFFu}}) {
    add(Invalid(name, Patched(Pal8().Build(), kOffsetAt, offset)));
  }
  for (const std::uint32_t colours : {5u, 305402420u}) {
    add(Invalid("ColoursUsed" + std::to_string(colours),
                Patched(Pal8().Build(), kColorsUsedAt, colours)));
  }
  const std::pair<const char*, std::vector<std::uint32_t>> bad_masks[] = {
      {"MaskZero", {0xFF00, 0x00FF, 0}},
      {"MasksOverlap", {0xF800, 0x0FE0, 0x001F}},
      {"MaskPastPixel", {0x1F0000, 0x07E0, 0x001F}},
  };
  for (const auto& [name, masks] : bad_masks) {
    add(Invalid(name, Masked16(masks, 0, 0).Build()));
  }

  // Refusals: run streams cut short, inside an operation or before the end
  // of bitmap while still inside the picture.
  const std::pair<const char*, std::vector<std::uint8_t>> bad_rle8[] = {
      {"Rle8NoEndOfBitmap", {0x04, 0x01, 0x00, 0x00}},
      {"Rle8RunPastRowThenCut", {0x05, 0x01, 0x00, 0x00, 0x02}},
      {"Rle8AbsoluteCut", {0x00, 0x03, 0x01, 0x01}},
      {"Rle8DeltaCut", {0x00, 0x02, 0x01}},
      {"Rle8OddByte", {0x04}},
      {"Rle8Empty", {}},
  };
  for (const auto& [name, stream] : bad_rle8) add(Invalid(name, Rle8(stream).Build()));
  add(Invalid("Rle4AbsoluteCut", Rle4({0x00, 0x06, 0x12, 0x31, 0x23}).Build()));
  {
    File file = Rle8(rle8);
    file.Height(-3);
    add(Invalid("Rle8TopDown", file.Build()));
  }
  add(Invalid("Rle8ImageSizePastEnd", Patched(Rle8(rle8).Build(), kImageSizeAt,
                                              static_cast<std::uint32_t>(rle8.size() + 1))));
  return all;
}

}  // namespace bmp_fixtures

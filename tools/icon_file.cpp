// Writes the program's icon, the bitmap compiled into the program, as a
// Windows icon file for the Windows program's resources:
//   lukomorye-icon FILE.ico
// An icon file holds the bitmap's own header, palette and rows, the height
// doubled to cover the transparency mask that follows: all opaque here.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <vector>

#include "picture/resources.h"

namespace {

std::uint32_t Read32(std::span<const std::byte> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= std::to_integer<std::uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

std::uint16_t Read16(std::span<const std::byte> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(Read32(bytes, at) & 0xFFFF);
}

void Put(std::vector<std::byte>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}

void Patch32(std::vector<std::byte>& out, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    out[at + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
}

std::uint32_t Stride(std::uint32_t width, std::uint32_t bits) {
  return (width * bits + 31) / 32 * 4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lukomorye-icon FILE.ico\n");
    return 2;
  }
  constexpr std::size_t kFileHeader = 14;
  constexpr std::size_t kInfoHeader = 40;
  const std::span<const std::byte> bmp = resources::IconPicture();
  const std::uint32_t pixels_at = Read32(bmp, 10);
  const std::uint32_t width = Read32(bmp, kFileHeader + 4);
  const auto height = static_cast<std::int32_t>(Read32(bmp, kFileHeader + 8));
  const std::uint16_t bits = Read16(bmp, kFileHeader + 14);
  if (Read32(bmp, kFileHeader) != kInfoHeader || height <= 0 || width > 256 || height > 256 ||
      bits > 8) {
    std::fprintf(stderr, "lukomorye-icon: the icon is not a bottom-up palette bitmap\n");
    return 1;
  }
  const auto rows = static_cast<std::uint32_t>(height);
  const std::uint32_t palette_bytes = pixels_at - kFileHeader - kInfoHeader;
  const std::uint32_t colour_bytes = Stride(width, bits) * rows;
  const std::uint32_t mask_bytes = Stride(width, 1) * rows;

  std::vector<std::byte> ico;
  Put(ico, 0, 2);  // reserved
  Put(ico, 1, 2);  // an icon
  Put(ico, 1, 2);  // one image
  Put(ico, width == 256 ? 0 : width, 1);
  Put(ico, rows == 256 ? 0 : rows, 1);
  Put(ico, bits < 8 ? 1u << bits : 0, 1);  // colours in the palette
  Put(ico, 0, 1);
  Put(ico, 1, 2);  // planes
  Put(ico, bits, 2);
  Put(ico, kInfoHeader + palette_bytes + colour_bytes + mask_bytes, 4);
  Put(ico, 6 + 16, 4);  // where the image starts: after this header and its one entry
  const std::size_t info_at = ico.size();
  const auto image = bmp.subspan(kFileHeader, kInfoHeader + palette_bytes + colour_bytes);
  ico.insert(ico.end(), image.begin(), image.end());
  Patch32(ico, info_at + 8, rows * 2);
  Patch32(ico, info_at + 20, colour_bytes + mask_bytes);
  ico.resize(ico.size() + mask_bytes, std::byte{0});

  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
  if (!out) {
    std::fprintf(stderr, "lukomorye-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

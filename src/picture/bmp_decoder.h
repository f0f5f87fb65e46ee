#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "bitmap.h"

namespace picture {

inline constexpr const char* kInvalidBitmap = "Bitmap image is not valid";

// Decodes a whole BMP file held in memory; throws Error(kInvalidBitmap) for
// anything that is not a bitmap this reader accepts.
Bitmap DecodeBmp(std::span<const std::byte> file);

// The same for the leading bytes of a longer file: `data` must hold at least
// BmpBytesNeeded of a file that is `file_size` bytes long.
Bitmap DecodeBmp(std::span<const std::byte> data, std::uint64_t file_size);

// How many leading bytes of a file of `file_size` bytes decoding reads, judged
// from its first kBmpHeadBytes bytes (or all of them, if fewer). Throws
// Error(kInvalidBitmap) when the headers alone show the file is no bitmap.
std::uint64_t BmpBytesNeeded(std::span<const std::byte> head, std::uint64_t file_size);

}  // namespace picture

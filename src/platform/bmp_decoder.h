#pragma once

#include <cstddef>
#include <span>

#include "bitmap.h"

namespace platform {

inline constexpr const char* kInvalidBitmap = "Bitmap image is not valid";

// Decodes a whole BMP file held in memory; throws Error(kInvalidBitmap) for
// anything that is not a bitmap this reader accepts.
Bitmap DecodeBmp(std::span<const std::byte> file);

}  // namespace platform

#pragma once

#include <cstddef>
#include <span>

#include "bitmap.h"
#include "bmp_layout.h"

namespace platform {

// Decodes uncompressed rows: `pixels` holds layout.pixel_bytes bytes, and
// `bitmap` is already sized to the layout.
void DecodeBmpRows(const BmpLayout& layout, std::span<const std::byte> pixels, Bitmap& bitmap);

}  // namespace platform

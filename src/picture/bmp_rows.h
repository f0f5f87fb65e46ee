#pragma once

#include <cstddef>
#include <span>

#include "bitmap.h"
#include "bmp_layout.h"

namespace picture {

// Decodes uncompressed rows: `pixels` holds layout.pixel_bytes bytes; the
// decoded rows are appended to bitmap.pixels, which starts empty.
void DecodeBmpRows(const BmpLayout& layout, std::span<const std::byte> pixels, Bitmap& bitmap);

}  // namespace picture

#pragma once

#include <cstddef>
#include <span>

#include "bitmap.h"
#include "bmp_layout.h"

namespace picture {

// Decodes a BI_RLE8 or BI_RLE4 run stream into `bitmap`, already sized to the
// layout and filled with the first palette colour, which pixels that runs
// skip or never reach keep. Pixels a run or delta puts past its row's end are
// dropped, and the stream ends where it leaves the top row. Throws
// Error(kInvalidBitmap) for a stream cut short inside an operation or before
// its end-of-bitmap code.
void DecodeBmpRle(const BmpLayout& layout, std::span<const std::byte> stream, Bitmap& bitmap);

}  // namespace picture

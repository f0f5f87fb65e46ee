#pragma once

#include <cstdint>

#include "pixel_buffer.h"

namespace picture {

// A decoded picture: opaque pixels as 0xFFRRGGBB, rows top to bottom.
struct Bitmap {
  int width = 0;
  int height = 0;
  PixelBuffer pixels;

  bool Empty() const { return width == 0 || height == 0; }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

}  // namespace picture

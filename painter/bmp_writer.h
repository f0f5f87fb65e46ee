#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <cstddef>
#include <vector>

namespace painter {

using Palette16 = std::array<QRgb, 16>;

// Whole BMP files (file header, 40-byte info header, bottom-up rows).
std::vector<std::byte> EncodeBmp24(const QImage& image);
// Each pixel takes the nearest colour of the palette.
std::vector<std::byte> EncodeBmp4(const QImage& image, const Palette16& palette);

}  // namespace painter

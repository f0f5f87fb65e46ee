#pragma once

#include <cstddef>
#include <span>

// Pictures compiled into the program, as whole BMP files: the painter writes
// their bytes at build time (lukomorye_resources).
namespace resources {

// The about window's picture: 118 x 93, 16 colours.
std::span<const std::byte> AboutPicture();
// The windows' icon: 32 x 32, 16 colours.
std::span<const std::byte> IconPicture();

}  // namespace resources

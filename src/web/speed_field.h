#pragma once

#include <cstdint>
#include <string_view>

namespace web {

// The speed field's value, read as the desktop's spin edit reads its text:
// the whole text as a signed 32-bit integer with an optional sign, ASCII
// digits only; any other text (empty, a lone sign, spaces, out of range)
// reads as the field's minimum, 0.
std::int32_t SpeedFieldValue(std::string_view text);

}  // namespace web

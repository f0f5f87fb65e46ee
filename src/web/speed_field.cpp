#include "speed_field.h"

#include <cstddef>

namespace web {

std::int32_t SpeedFieldValue(std::string_view text) {
  constexpr std::int32_t kMinValue = 0;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return kMinValue;
  // Accumulating stops once past the 32-bit range, so any length is safe.
  constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return kMinValue;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) return kMinValue;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return kMinValue;
  return static_cast<std::int32_t>(value);
}

}  // namespace web

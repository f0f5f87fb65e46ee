#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stage {

// The speed field's text as a signed 32-bit integer: an optional sign, then
// ASCII digits only (no spaces, no thousands separators); anything else, or a
// value outside the range, does not parse. The desktop's spin edit and the
// page's field read their text by this one rule. Accumulating stops once past
// the 32-bit range, so any length is safe.
template <typename Char>
std::optional<std::int32_t> ParseInt32(std::basic_string_view<Char> text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == Char('+') || text[i] == Char('-'))) {
    negative = text[i] == Char('-');
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < Char('0') || text[i] > Char('9')) return std::nullopt;
    magnitude = magnitude * 10 + (text[i] - Char('0'));
    if (magnitude > kLimit) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace stage

#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace stage {

// The speed field's text as a signed 32-bit integer: an optional sign, then
// ASCII digits only (no spaces, no thousands separators); anything else, or a
// value outside the range, does not parse. The desktop's spin edit (UTF-16)
// and the page's field (UTF-8) read their text by this one rule.
template <typename Char>
std::optional<std::int32_t> ParseInt32(std::basic_string_view<Char> text) {
  // std::from_chars reads a '-' but no '+', and only char: the sign is taken
  // here, and the digits after any leading zeros are copied, checked one by
  // one, into a buffer that holds the longest 32-bit magnitude: a text of any
  // length needs no more memory than that.
  bool negative = false;
  if (!text.empty() && (text.front() == Char('+') || text.front() == Char('-'))) {
    negative = text.front() == Char('-');
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::size_t significant = text.find_first_not_of(Char('0'));
  if (significant == std::basic_string_view<Char>::npos) return 0;
  text.remove_prefix(significant);

  constexpr std::size_t kLongestMagnitude = 10;  // 2147483648
  if (text.size() > kLongestMagnitude) return std::nullopt;
  char ascii[1 + kLongestMagnitude];
  std::size_t length = 0;
  if (negative) ascii[length++] = '-';
  for (const Char c : text) {
    // Checked before narrowing: a UTF-16 unit such as U+0138 would narrow to '8'.
    if (c < Char('0') || c > Char('9')) return std::nullopt;
    ascii[length++] = static_cast<char>(c);
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(ascii, ascii + length, value);
  if (error != std::errc{} || end != ascii + length) return std::nullopt;
  return value;
}

}  // namespace stage

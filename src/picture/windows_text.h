/*
 * Each conversion calls the Windows function twice, first without a buffer to learn the length,
 * then to fill a string of that size; elsewhere the header declares nothing.
 */
#pragma once

// Text between the program's UTF-8 and the UTF-16 of Windows' W functions.
#ifdef _WIN32

#include <windows.h>

#include <string>
#include <string_view>

namespace picture {

inline std::wstring Utf16(std::string_view text) {
  if (text.empty()) return {};
  // The explicit length lets the view lack a terminator, and none is counted: the two bytes of "é"
  // give 1.
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

inline std::string Utf8(std::wstring_view text) {
  // Windows rejects a zero length, so empty text returns early.
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
  return narrow;
}

}  // namespace picture

#endif

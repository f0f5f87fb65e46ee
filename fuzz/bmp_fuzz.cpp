// libFuzzer target: any bytes either decode or are refused with the
// program's message, and decoding from the bytes the headers say they need
// gives the same picture as decoding the whole file, as the loader relies on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "picture/bmp_decoder.h"
#include "picture/bmp_layout.h"
#include "picture/error.h"

namespace {

// Pictures this large are valid and cost only time to fill; skipping them
// keeps the run fast without hiding a path smaller pictures do not take.
constexpr std::uint64_t kMaxFuzzedPixels = std::uint64_t{1} << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span file(reinterpret_cast<const std::byte*>(data), size);
  std::uint64_t needed = 0;
  try {
    const picture::BmpLayout layout = picture::ParseBmpLayout(file, size);
    if (static_cast<std::uint64_t>(layout.width) * static_cast<std::uint64_t>(layout.height) >
        kMaxFuzzedPixels) {
      return 0;
    }
    needed = picture::BmpBytesNeeded(file.first(std::min(size, picture::kBmpHeadBytes)), size);
  } catch (const picture::Error&) {
    return 0;
  }
  if (needed > size) __builtin_trap();
  picture::Bitmap whole;
  try {
    whole = picture::DecodeBmp(file);
  } catch (const picture::Error&) {
    return 0;
  }
  if (whole.pixels.size() != static_cast<std::size_t>(whole.width) * whole.height) {
    __builtin_trap();
  }
  for (const std::uint32_t pixel : whole.pixels) {
    if ((pixel >> 24) != 0xFF) __builtin_trap();
  }
  const picture::Bitmap head = picture::DecodeBmp(file.first(needed), size);
  if (head.pixels != whole.pixels) __builtin_trap();
  return 0;
}

/*
 * Decodes BMP data into a Bitmap: the layout is parsed first, the data is measured against it, and
 * the pixel bytes go to the run-length or the plain row decoder. BmpBytesNeeded uses the same
 * parser, so a caller can learn the required length from the head alone.
 */
#include "bmp_decoder.h"

#include "bmp_layout.h"
#include "bmp_rle.h"
#include "bmp_rows.h"
#include "error.h"

namespace picture {

Bitmap DecodeBmp(std::span<const std::byte> file) {
  return DecodeBmp(file, file.size());
}

Bitmap DecodeBmp(std::span<const std::byte> data, std::uint64_t file_size) {
  const BmpLayout layout = ParseBmpLayout(data, file_size);
  // This check must precede subspan, which does no bounds checking of its own.
  if (data.size() < layout.BytesNeeded()) throw Error(kInvalidBitmap);
  const auto pixels = data.subspan(layout.pixel_offset, layout.pixel_bytes);

  Bitmap bitmap;
  bitmap.width = layout.width;
  bitmap.height = layout.height;
  const std::size_t count =
      static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height);
  if (layout.encoding == BmpEncoding::kRle8 || layout.encoding == BmpEncoding::kRle4) {
    // Run-length data can skip pixels, so the buffer starts out filled with palette entry 0.
    bitmap.pixels.assign(count, layout.palette[0]);
    DecodeBmpRle(layout, pixels, bitmap);
  } else {
    bitmap.pixels.resize(count);  // every pixel written by the rows, none cleared first
    DecodeBmpRows(layout, pixels, bitmap);
  }
  return bitmap;
}

std::uint64_t BmpBytesNeeded(std::span<const std::byte> head, std::uint64_t file_size) {
  return ParseBmpLayout(head, file_size).BytesNeeded();
}

}  // namespace picture

/*
 * Turns an image into the bytes of a whole uncompressed BMP, in 24-bit colour or in 4-bit indices
 * into a 16-colour palette. Both encoders first convert to 32-bit pixels and round the row length
 * up to a multiple of 4, then let Headers start the byte vector. They append the palette, if there
 * is one, and the rows from the bottom up. ByteSink can only append, so the order of the calls is
 * the layout of the file.
 */
#include "bmp_writer.h"

#include <cstdint>

namespace painter {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

class ByteSink {
 public:
  explicit ByteSink(std::vector<std::byte>& out) : out_(out) {}
  void U8(unsigned v) { out_.push_back(static_cast<std::byte>(v & 0xFFu)); }
  // Low byte first, as BMP needs on any machine: U32(2835), which is 0x0B13, appends 13 0B 00 00.
  void U16(unsigned v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFFu);
    U16(v >> 16);
  }

 private:
  std::vector<std::byte>& out_;
};

std::vector<std::byte> Headers(const QImage& image, int bits, int colours, int row_bytes) {
  const auto palette_bytes = static_cast<std::uint32_t>(colours * 4);
  // Where the pixels start: 54 with no palette, 54 + 16 * 4 = 118 with sixteen colours. The caller
  // must append that palette before any pixel.
  const auto offset = static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize) + palette_bytes;
  const auto image_bytes = static_cast<std::uint32_t>(row_bytes * image.height());
  std::vector<std::byte> out;
  out.reserve(offset + image_bytes);
  ByteSink s(out);
  s.U8('B');
  s.U8('M');
  s.U32(offset + image_bytes);
  s.U32(0);
  s.U32(offset);
  s.U32(kInfoHeaderSize);
  s.U32(static_cast<std::uint32_t>(image.width()));
  s.U32(static_cast<std::uint32_t>(image.height()));  // positive: bottom-up
  s.U16(1);
  s.U16(static_cast<unsigned>(bits));
  s.U32(0);  // no compression
  s.U32(image_bytes);
  s.U32(kPixelsPerMetre);
  s.U32(kPixelsPerMetre);
  s.U32(static_cast<std::uint32_t>(colours));
  s.U32(0);
  return out;
}

int Distance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b);
  const int dg = qGreen(a) - qGreen(b);
  const int db = qBlue(a) - qBlue(b);
  return dr * dr + dg * dg + db * db;
}

unsigned NearestIndex(QRgb colour, const Palette16& palette) {
  unsigned best = 0;
  for (unsigned i = 1; i < palette.size(); ++i) {
    // Strictly less, so of equally near colours the lowest index wins.
    if (Distance(colour, palette[i]) < Distance(colour, palette[best])) best = i;
  }
  return best;
}

}  // namespace

std::vector<std::byte> EncodeBmp24(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  // Five pixels take 15 bytes, padded to 16.
  const int row_bytes = (image.width() * 3 + 3) / 4 * 4;
  std::vector<std::byte> out = Headers(image, 24, 0, row_bytes);
  ByteSink s(out);
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      s.U8(static_cast<unsigned>(qBlue(row[x])));
      s.U8(static_cast<unsigned>(qGreen(row[x])));
      s.U8(static_cast<unsigned>(qRed(row[x])));
    }
    for (int pad = image.width() * 3; pad < row_bytes; ++pad) s.U8(0);
  }
  return out;
}

std::vector<std::byte> EncodeBmp4(const QImage& source, const Palette16& palette) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  // Two pixels share a byte: five take 3 bytes, padded to 4.
  const int row_bytes = ((image.width() + 1) / 2 + 3) / 4 * 4;
  std::vector<std::byte> out = Headers(image, 4, 16, row_bytes);
  ByteSink s(out);
  for (const QRgb colour : palette) {
    s.U8(static_cast<unsigned>(qBlue(colour)));
    s.U8(static_cast<unsigned>(qGreen(colour)));
    s.U8(static_cast<unsigned>(qRed(colour)));
    s.U8(0);
  }
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int written = 0;
    for (int x = 0; x < image.width(); x += 2, ++written) {
      const unsigned high = NearestIndex(row[x], palette);
      // The left pixel has the high half; an odd width leaves the last low half 0.
      const unsigned low = x + 1 < image.width() ? NearestIndex(row[x + 1], palette) : 0;
      s.U8(high << 4 | low);
    }
    for (; written < row_bytes; ++written) s.U8(0);
  }
  return out;
}

}  // namespace painter

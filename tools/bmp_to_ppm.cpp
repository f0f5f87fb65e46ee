// bmp-to-ppm FILE: decodes FILE as the program would and writes it to
// standard output as binary PPM (P6), or the program's message to standard
// error.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "picture/error.h"
#include "picture/picture_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: bmp-to-ppm FILE\n", stderr);
    return 2;
  }
  picture::Bitmap bitmap;
  try {
    bitmap = picture::LoadPictureFile(argv[1]);
  } catch (const picture::Error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  std::vector<unsigned char> rgb;
  rgb.reserve(bitmap.pixels.size() * 3);
  for (const std::uint32_t pixel : bitmap.pixels) {
    rgb.push_back(static_cast<unsigned char>(pixel >> 16));
    rgb.push_back(static_cast<unsigned char>(pixel >> 8));
    rgb.push_back(static_cast<unsigned char>(pixel));
  }
  std::printf("P6\n%d %d\n255\n", bitmap.width, bitmap.height);
  if (std::fwrite(rgb.data(), 1, rgb.size(), stdout) != rgb.size() || std::fflush(stdout) != 0) {
    std::perror("bmp-to-ppm: writing the picture");
    return 1;
  }
  return 0;
}

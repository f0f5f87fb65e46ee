// qt-bmp: Qt's own bitmap writer and reader for the encoder test.
//   qt-bmp save FORMAT IN OUT.bmp   converts IN to the QImage FORMAT and saves it as BMP
//   qt-bmp load IN                  reads IN with Qt and writes it to stdout as binary PPM
// FORMAT: rgb32, argb32, indexed8, mono or grayscale8.
#include <QFile>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr std::pair<const char*, QImage::Format> kFormats[] = {
    {"rgb32", QImage::Format_RGB32},           {"argb32", QImage::Format_ARGB32},
    {"indexed8", QImage::Format_Indexed8},     {"mono", QImage::Format_Mono},
    {"grayscale8", QImage::Format_Grayscale8},
};

int Usage() {
  std::fputs("usage: qt-bmp save FORMAT IN OUT.bmp | qt-bmp load IN\n", stderr);
  return 2;
}

bool Save(const QImage& image, const char* path, const char* format) {
  if (image.save(QString::fromLocal8Bit(path), format)) return true;
  std::fprintf(stderr, "qt-bmp: cannot save %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool save = argc == 5 && std::strcmp(argv[1], "save") == 0;
  const bool load = argc == 3 && std::strcmp(argv[1], "load") == 0;
  if (!save && !load) return Usage();
  const char* in = argv[save ? 3 : 2];
  const QImage image(QString::fromLocal8Bit(in));
  if (image.isNull()) {
    std::fprintf(stderr, "qt-bmp: cannot read %s\n", in);
    return 1;
  }
  if (load) {
    QFile out;
    const bool written = out.open(stdout, QIODevice::WriteOnly) &&
                         image.convertToFormat(QImage::Format_RGB888).save(&out, "PPM");
    if (!written) std::fputs("qt-bmp: cannot write the picture\n", stderr);
    return written ? 0 : 1;
  }
  for (const auto& [name, format] : kFormats) {
    if (std::strcmp(argv[2], name) == 0) {
      // Exact colours where the palette holds them all; no dithering.
      const QImage converted = image.convertToFormat(format, Qt::ThresholdDither);
      return Save(converted, argv[4], "BMP") ? 0 : 1;
    }
  }
  return Usage();
}

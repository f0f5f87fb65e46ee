// Saves a picture of the whole X screen to the named file; the scripts use it
// where no screenshot program is installed.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x11-screenshot FILE.png\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "x11-screenshot: cannot save %s\n", argv[1]);
    return 1;
  }
  return 0;
}

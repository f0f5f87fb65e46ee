// Records a part of the X screen as numbered frames, one every so many
// milliseconds, into a folder: frame-000.ppm, frame-001.ppm, ... and prints
// each frame's time in milliseconds from the first. scripts/demo turns them
// into the README's animation.
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: x11-record DIR FRAMES INTERVAL_MS X Y WIDTH HEIGHT\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  const int frames = std::atoi(argv[2]);
  const int interval = std::atoi(argv[3]);
  const int x = std::atoi(argv[4]);
  const int y = std::atoi(argv[5]);
  const int width = std::atoi(argv[6]);
  const int height = std::atoi(argv[7]);
  QScreen* screen = QGuiApplication::primaryScreen();
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < frames; ++i) {
    const qint64 due = qint64{i} * interval;
    if (clock.elapsed() < due) QThread::msleep(static_cast<unsigned long>(due - clock.elapsed()));
    const qint64 taken = clock.elapsed();
    const QPixmap shot = screen->grabWindow(0, x, y, width, height);
    const QString name = dir.filePath(QStringLiteral("frame-%1.ppm").arg(i, 3, 10, QChar(u'0')));
    if (shot.isNull() || !shot.save(name)) {
      std::fprintf(stderr, "x11-record: cannot save %s\n", qPrintable(name));
      return 1;
    }
    std::printf("%lld\n", static_cast<long long>(taken));
  }
  return 0;
}

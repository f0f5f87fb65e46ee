// The start-up and memory yardstick: the plainest Qt Widgets program, one
// label in a maximized window.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("A bare Qt Widgets window")));
  window.showMaximized();
  return QApplication::exec();
}

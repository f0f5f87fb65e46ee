#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

#include "accessibility.h"
#include "image_sprite.h"
#include "stage/error_box.h"

namespace qt_platform {

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, Application::Title(), text, QMessageBox::Ok);
  box.exec();
}

void RunHandler(const std::function<void()>& handler) {
  stage::RunHandler(handler,
                    [](const std::string& text) { ShowErrorBox(QString::fromStdString(text)); });
}

Application::Application(int& argc, char** argv) : qt_(std::make_unique<QApplication>(argc, argv)) {
  InstallAccessibility();
}

// The title lives in the application name, which Qt never appends to window
// captions (only an explicitly set display name would be).
void Application::SetTitle(const QString& title) {
  QCoreApplication::setApplicationName(title);
}

Application::~Application() = default;

QString Application::Title() {
  return QCoreApplication::applicationName();
}

void Application::SetIcon(const picture::Bitmap& icon) {
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToImage(icon))));
}

int Application::Run(QWidget& main_window) {
  main_window.show();
  return QApplication::exec();
}

}  // namespace qt_platform

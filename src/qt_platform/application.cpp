/*
 * Starts Qt and ties its pieces to the rest of the program. The constructor publishes its picture
 * reader through a file-level pointer, so the static LoadPicture can reach it without an
 * Application object. Handlers run through the shared stage code, which gets the error box as its
 * way to show text.
 */
#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

#include "accessibility.h"
#include "fonts.h"
#include "image_sprite.h"
#include "pending_frame.h"
#include "picture/picture_file.h"
#include "pictures_ahead.h"
#include "stage/error_box.h"

namespace qt_platform {
namespace {

PicturesAhead* pictures_ahead = nullptr;

// Hidden as a modal form is: once no frame of its is pending.
class ErrorBox : public QMessageBox {
 public:
  explicit ErrorBox(const QString& text)
      : QMessageBox(QMessageBox::Critical, Application::Title(), text, QMessageBox::Ok) {}

  void done(int result) override {
    // Must come before the base call, which hides the box.
    AwaitPendingFrame(*this);
    QMessageBox::done(result);
  }
};

}  // namespace

void ShowErrorBox(const QString& text) {
  ErrorBox box(text);
  box.exec();
}

void RunHandler(const std::function<void()>& handler) {
  stage::RunHandler(handler,
                    [](const std::string& text) { ShowErrorBox(QString::fromStdString(text)); });
}

Application::Application(int& argc, char** argv, std::vector<std::string> pictures_ahead)
    : fonts_loading_(LoadFontConfigurationAside()),
      qt_(std::make_unique<QApplication>(argc, argv)),
      pictures_ahead_(pictures_ahead.empty()
                          ? nullptr
                          : std::make_unique<PicturesAhead>(std::move(pictures_ahead))) {
  // A std::thread destroyed while still joinable terminates the process, so it is joined here.
  fonts_loading_.join();
  // Qualified because the parameter of the same name hides the pointer; null when no files were
  // named.
  qt_platform::pictures_ahead = pictures_ahead_.get();
  InstallAccessibility();
}

// The title lives in the application name, which Qt never appends to window
// captions (only an explicitly set display name would be).
void Application::SetTitle(const QString& title) {
  QCoreApplication::setApplicationName(title);
}

Application::~Application() {
  // Runs before the members are destroyed, so the pointer never outlives the reader; a later
  // LoadPicture reads the file directly.
  pictures_ahead = nullptr;
}

picture::Bitmap Application::LoadPicture(const std::string& file_name) {
  return pictures_ahead != nullptr ? pictures_ahead->Take(file_name)
                                   : picture::LoadPictureFile(file_name);
}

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

/*
 * Wraps Qt's application object and turns exceptions from event handlers into error boxes.
 * RunHandler catches, ErrorBoxText finishes the sentence, and ShowErrorBox blocks on a box titled
 * with the name given to SetTitle.
 */
#include "application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>
#include <exception>

#include "accessibility.h"
#include "image_control.h"

namespace platform {

// Compares character codes: "failed" gains a full stop, while text ending in "." or "!" stays as
// it is.
QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar(u'.')) return message + u'.';
  return message;
}

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, Application::Title(), ErrorBoxText(message),
                  QMessageBox::Ok);
  box.exec();
}

// What the handler throws is reported here and not passed on, so it doesn't unwind through Qt's
// event loop.
void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowErrorBox(QStringLiteral("Unknown error"));
  }
}

Application::Application(int& argc, char** argv) : qt_(std::make_unique<QApplication>(argc, argv)) {
  InstallAccessibility();
}

Application::~Application() = default;

// The title lives in the application name, which Qt never appends to window
// captions (only an explicitly set display name would be).
void Application::SetTitle(const QString& title) {
  QCoreApplication::setApplicationName(title);
}

QString Application::Title() {
  return QCoreApplication::applicationName();
}

void Application::SetIcon(const picture::Bitmap& icon) {
  // ToImage takes its bitmap by value, so the caller's icon is copied, not emptied.
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ToImage(icon))));
}

int Application::Run(QWidget& main_window) {
  main_window.show();
  return QApplication::exec();
}

}  // namespace platform

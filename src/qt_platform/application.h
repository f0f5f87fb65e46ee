#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "picture/bitmap.h"

class QApplication;
class QWidget;

namespace qt_platform {

class PicturesAhead;

// Runs one event handler of the program. An exception that escapes it never
// unwinds through the event loop: it is shown in the error box and the program
// goes on with the next event.
void RunHandler(const std::function<void()>& handler);

// The default exception box with the given text: caption the application
// title, an error icon and one OK button. Modal; its own loop goes on
// delivering timer ticks.
void ShowErrorBox(const QString& text);

// The application object: its title, its main window and the message loop.
class Application {
 public:
  // The picture files named are read while Qt sets itself up, for the
  // windows' first loads of them, in that order (LoadPicture).
  Application(int& argc, char** argv, std::vector<std::string> pictures_ahead = {});
  ~Application();

  // A window's picture load: the picture read ahead for it if there is one,
  // otherwise the file read now; throws the loader's error either way.
  static picture::Bitmap LoadPicture(const std::string& file_name);

  // The title captions the error boxes; it is never appended to a window's
  // own caption.
  void SetTitle(const QString& title);
  static QString Title();
  // The icon of every window of the program.
  void SetIcon(const picture::Bitmap& icon);

  // Shows the main window in the state it was given and runs the message
  // loop until it closes; returns the process's exit status.
  int Run(QWidget& main_window);

 private:
  std::thread fonts_loading_;  // beside Qt's own start
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<PicturesAhead> pictures_ahead_;
};

}  // namespace qt_platform

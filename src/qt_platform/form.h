#pragma once

#include <QWidget>
#include <vector>

#include "stage/sprite.h"

class QEventLoop;

namespace qt_platform {

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A window that draws its own graphic controls (image controls), bottom of
// the stacking order first, over its button-face colour. Child widgets such as
// panels and buttons are windowed controls and so always lie above them.
class Form : public QWidget, public stage::Stage {
 public:
  // A window with an owner is transient for it: the window manager keeps it
  // above its owner and gives the two one taskbar entry.
  explicit Form(QWidget* owner = nullptr);

  // Shows the window modally: the application's other windows take no input
  // until a button with a modal result, or the close button, ends it.
  int ShowModal();
  void SetModalResult(int result);
  int ModalResultValue() const { return modal_result_; }

  // The window's design bounds: outer size, frame and caption included. Set
  // before the window is first shown, they are its normal placement, where it
  // opens or, when it opens maximized, where it first restores to. After that
  // every place and size the window manager or the user gives it is kept.
  void SetBounds(int left, int top, int width, int height);

  // The application's load: a picture read ahead, or the file read now.
  picture::Bitmap LoadPicture(const std::string& file_name) override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Invalidate(const stage::Rect& area) override;
  void FitFrameToBounds();

  int modal_result_ = mrNone;
  QEventLoop* modal_loop_ = nullptr;
  QRect bounds_;
  bool fit_frame_ = false;  // the frame fit is yet to be decided
  QSize maximized_size_;    // the client area's, maximized over the work area
};

}  // namespace qt_platform

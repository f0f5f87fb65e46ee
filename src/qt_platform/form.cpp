#include "form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "application.h"
#include "image_sprite.h"
#include "pending_frame.h"

namespace qt_platform {

namespace {

// Qt marks a window transient (WM_TRANSIENT_FOR) only when it is a dialog to
// the window manager; the hints keep the full set of caption buttons.
constexpr Qt::WindowFlags kOwnedWindow = Qt::Dialog | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                         Qt::WindowCloseButtonHint;

// Painting a region of more than one rectangle, Qt's raster engine hands a
// fill or copy of 96 rows or more to its thread pool and waits for it, which
// for a sprite's few kilobytes costs more than the copy; bands of 64 rows keep
// the painting on this thread (running-cost rows of bench/results.md).
constexpr int kBandRows = 64;

}  // namespace

Form::Form(QWidget* owner) : QWidget(owner, owner != nullptr ? kOwnedWindow : Qt::Window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

picture::Bitmap Form::LoadPicture(const std::string& file_name) {
  return Application::LoadPicture(file_name);
}

void Form::Invalidate(const stage::Rect& area) {
  update(ToQRect(area));
}

// Bottom-up over the exposed region, band by band: the window colour, then
// every shown control that meets it, in stacking order.
void Form::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor window_colour = palette().color(QPalette::Button);
  for (const QRect& exposed : event->region()) {
    for (int top = exposed.top(); top <= exposed.bottom(); top += kBandRows) {
      const QRect band(exposed.left(), top, exposed.width(),
                       std::min(kBandRows, exposed.bottom() + 1 - top));
      painter.fillRect(band, window_colour);
      ForEachDrawn({band.x(), band.y(), band.width(), band.height()},
                   [&](const stage::Sprite& sprite, const stage::Rect& part) {
                     const QRect drawn = ToQRect(part);
                     painter.drawImage(drawn.topLeft(),
                                       static_cast<const ImageSprite&>(sprite).Picture(),
                                       drawn.translated(-sprite.Left(), -sprite.Top()));
                   });
    }
  }
}

// The window manager learns the normal placement from the window's first
// request; the frame it adds is known only once it has framed the window. So
// the first request asks for the outer size as the client area, with the
// frame's top-left at the bounds' (Qt's move() places the frame), and the
// frame fit is decided later, once (FitFrameToBounds).
void Form::SetBounds(int left, int top, int width, int height) {
  bounds_ = QRect(left, top, width, height);
  fit_frame_ = true;
  move(left, top);
  resize(width, height);
}

// Decided once, at the first state in which the window is framed and restored:
// if it is then at the size it asked for, the client area is made smaller by
// the frame; at any other size the window manager (a small screen, a tile) or
// the user sized it, and it keeps that size. Either way no later size is
// considered, whatever it is. The place is the window manager's either way
// (some keep a caption on the screen). Some window managers (openbox) report
// the restored state before the restored size, so a restored window still at
// the size it had maximized over the work area is not taken as restored yet.
void Form::FitFrameToBounds() {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  if (!isVisible() || frame == client) return;
  if (windowState() == Qt::WindowMaximized) {
    if (frame.size() == screen()->availableGeometry().size()) maximized_size_ = client.size();
    return;
  }
  if (windowState() != Qt::WindowNoState || client.size() == maximized_size_) return;
  fit_frame_ = false;
  if (client.size() != bounds_.size()) return;
  resize(bounds_.width() - (frame.width() - client.width()),
         bounds_.height() - (frame.height() - client.height()));
}

bool Form::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      if (fit_frame_) FitFrameToBounds();
      break;
    default:
      break;
  }
  return handled;
}

int Form::ShowModal() {
  const QPointer<QWidget> had_focus = QApplication::focusWidget();
  modal_result_ = mrNone;
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
  QEventLoop loop;
  modal_loop_ = &loop;
  if (modal_result_ == mrNone) loop.exec(QEventLoop::DialogExec);
  modal_loop_ = nullptr;
  AwaitPendingFrame(*this);
  hide();
  // The window that had the focus is active again, and Qt gives it back to
  // the control of that window that had it.
  if (had_focus) had_focus->activateWindow();
  return modal_result_;
}

void Form::SetModalResult(int result) {
  modal_result_ = result;
  if (modal_loop_ != nullptr && result != mrNone) modal_loop_->quit();
}

// Esc ends a modal window as its close button does, as in any dialog box.
void Form::keyPressEvent(QKeyEvent* event) {
  if (modal_loop_ != nullptr && event->key() == Qt::Key_Escape &&
      event->modifiers() == Qt::NoModifier) {
    SetModalResult(mrCancel);
    return;
  }
  QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
  if (modal_loop_ != nullptr) SetModalResult(mrCancel);
  event->accept();
}

}  // namespace qt_platform

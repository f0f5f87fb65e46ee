#include "form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "image_control.h"

namespace platform {

namespace {

// Qt marks a window transient (WM_TRANSIENT_FOR) only when it is a dialog to
// the window manager; the hints keep the full set of caption buttons.
constexpr Qt::WindowFlags kOwnedWindow = Qt::Dialog | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                         Qt::WindowCloseButtonHint;

// The frame is known only once the window manager has framed the restored
// window, and Qt learns its new margins without any event; so the bounds are
// checked again every so often until the window stands at them, or given up.
constexpr int kBoundsCheckInterval = 50;  // ms
constexpr int kBoundsChecks = 40;
constexpr int kBoundsSteadyChecks = 3;

}  // namespace

Form::Form(QWidget* owner) : QWidget(owner, owner != nullptr ? kOwnedWindow : Qt::Window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  bounds_timer_.setInterval(kBoundsCheckInterval);
  connect(&bounds_timer_, &QTimer::timeout, this, &Form::ApplyBounds);
}

Form::~Form() {
  for (ImageControl* control : graphics_) control->owner_ = nullptr;
}

void Form::AddGraphic(ImageControl* control) {
  graphics_.push_back(control);
}

void Form::RemoveGraphic(ImageControl* control) {
  std::erase(graphics_, control);
}

void Form::BringGraphicToFront(ImageControl* control) {
  if (graphics_.empty() || graphics_.back() == control) return;
  std::erase(graphics_, control);
  graphics_.push_back(control);
}

// Bottom-up over the exposed region: the window colour, then every shown
// control that meets it, in stacking order.
void Form::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& exposed : event->region()) {
    painter.fillRect(exposed, palette().color(QPalette::Button));
    for (const ImageControl* control : graphics_) {
      const QRect drawn = control->DrawnRect() & exposed;
      if (drawn.isEmpty()) continue;
      painter.drawImage(drawn.topLeft(), control->Picture(),
                        drawn.translated(-control->Left(), -control->Top()));
    }
  }
}

void Form::SetBounds(int left, int top, int width, int height) {
  bounds_ = QRect(left, top, width, height);
  resize(width, height);
  move(left, top);
  TakeBounds();
}

void Form::TakeBounds() {
  bounds_checks_left_ = kBoundsChecks;
  bounds_steady_ = 0;
}

// Right after a request of its own Qt reports the frame it asked for, with the
// old margins, and before the window manager has framed a new window it
// reports no frame; only a frame seen at the bounds on a few checks in a row,
// once the window is on the screen, is taken as standing there.
void Form::ApplyBounds() {
  if (bounds_checks_left_ == 0 || windowState() != Qt::WindowNoState || !isVisible()) {
    bounds_timer_.stop();
    return;
  }
  if (!bounds_timer_.isActive()) bounds_timer_.start();
  const QRect frame = frameGeometry();
  if (frame == bounds_ && windowHandle()->isExposed()) {
    if (++bounds_steady_ == kBoundsSteadyChecks) bounds_checks_left_ = 0;
    return;
  }
  bounds_steady_ = 0;
  if (--bounds_checks_left_ == 0) return;
  const QRect client = geometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
  resize(bounds_.width() - margins.left() - margins.right(),
         bounds_.height() - margins.top() - margins.bottom());
  move(bounds_.topLeft());
}

bool Form::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::WindowStateChange:
      if ((static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized) &&
          windowState() == Qt::WindowNoState)
        TakeBounds();
      [[fallthrough]];
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      if (bounds_checks_left_ > 0)
        QMetaObject::invokeMethod(this, &Form::ApplyBounds, Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return handled;
}

int Form::ShowModal() {
  modal_result_ = mrNone;
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
  QEventLoop loop;
  modal_loop_ = &loop;
  if (modal_result_ == mrNone) loop.exec(QEventLoop::DialogExec);
  modal_loop_ = nullptr;
  hide();
  return modal_result_;
}

void Form::SetModalResult(int result) {
  modal_result_ = result;
  if (modal_loop_ != nullptr && result != mrNone) modal_loop_->quit();
}

void Form::closeEvent(QCloseEvent* event) {
  if (modal_loop_ != nullptr) SetModalResult(mrCancel);
  event->accept();
}

}  // namespace platform

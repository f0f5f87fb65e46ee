#include "form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "image_control.h"

namespace platform {

Form::Form(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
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

void Form::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  painter.fillRect(dirty, palette().color(QPalette::Button));
  for (const ImageControl* control : graphics_) {
    const QRect drawn = control->DrawnRect() & dirty;
    if (drawn.isEmpty()) continue;
    painter.drawImage(drawn.topLeft(), control->Picture(),
                      drawn.translated(-control->Left(), -control->Top()));
  }
}

void Form::SetBounds(int left, int top, int width, int height) {
  bounds_ = QRect(left, top, width, height);
  applied_margins_ = QMargins();
  resize(width, height);
  move(left, top);
}

void Form::ApplyBounds() {
  if (bounds_.isNull() || windowState() != Qt::WindowNoState || !isVisible()) return;
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
  if (margins == applied_margins_) return;
  applied_margins_ = margins;
  resize(bounds_.width() - margins.left() - margins.right(),
         bounds_.height() - margins.top() - margins.bottom());
  move(bounds_.topLeft());
}

bool Form::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowStateChange:
    case QEvent::Move:
    case QEvent::Resize:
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

#include "pending_frame.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace qt_platform {

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
namespace {

// Qt 6.4's Wayland client destroys a window's frame callback when the window
// is hidden, on this thread, while its frame thread may be handling that
// callback's "done": the program then aborts in libwayland ("wl_proxy_unref:
// Assertion `proxy->refcount > 0' failed"), as it did under sway when OK closed
// the about window. Qt 6.5 mends it. A window that has just painted (the press
// of the button that closes it) has a callback pending for a frame or so; Qt
// delivers an update asked for only once that callback is done, so the window
// is hidden after that delivery, or after 100 ms if the compositor does not
// answer (a window it does not show gets no frames).
class UpdateDelivery : public QObject {
 public:
  explicit UpdateDelivery(QEventLoop& wait) : wait_(wait) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::UpdateRequest) return false;
    wait_.quit();
    return true;  // nothing to paint: the window is about to go
  }

 private:
  QEventLoop& wait_;
};

}  // namespace

void AwaitPendingFrame(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (handle == nullptr || !QGuiApplication::platformName().startsWith(u"wayland")) return;
  QEventLoop wait;
  UpdateDelivery delivery(wait);
  handle->installEventFilter(&delivery);
  QTimer::singleShot(100, &wait, &QEventLoop::quit);
  handle->requestUpdate();
  wait.exec(QEventLoop::ExcludeUserInputEvents);
  handle->removeEventFilter(&delivery);
}
#else
void AwaitPendingFrame(QWidget&) {}
#endif

}  // namespace qt_platform

#pragma once

class QWidget;

namespace qt_platform {

// Waits, on Wayland with a Qt before 6.5, until the window has no frame
// callback pending, so that hiding it next cannot abort the program; elsewhere
// it returns at once.
void AwaitPendingFrame(QWidget& window);

}  // namespace qt_platform

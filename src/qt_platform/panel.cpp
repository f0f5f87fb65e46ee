/*
 * Gives a plain QFrame its raised bevel and a self-filled button-colour background.
 */
#include "panel.h"

namespace qt_platform {

Panel::Panel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

}  // namespace qt_platform

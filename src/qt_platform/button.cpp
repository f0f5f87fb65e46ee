#include "button.h"

#include <QKeyEvent>

#include "application.h"
#include "form.h"

namespace qt_platform {

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, &Button::Clicked);
}

// Outside a dialog a QPushButton ignores Enter; the program's buttons take it,
// the keypad's Enter (which carries the keypad modifier) as well as Return.
void Button::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      modifiers == Qt::NoModifier) {
    if (!event->isAutoRepeat()) click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void Button::Clicked() {
  if (modal_result_ != 0) {
    if (auto* form = dynamic_cast<Form*>(window())) form->SetModalResult(modal_result_);
  }
  if (on_click_) RunHandler(on_click_);
}

}  // namespace qt_platform

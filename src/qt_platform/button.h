#pragma once

#include <QPushButton>
#include <functional>

namespace qt_platform {

// A push button. Clicked with the mouse, or with Space or Enter while it has
// the focus, it runs its click handler; a non-zero modal result also ends its
// window's modal loop with that result.
class Button final : public QPushButton {
 public:
  Button(const QString& caption, QWidget* parent);

  void SetOnClick(std::function<void()> handler) { on_click_ = std::move(handler); }
  void SetModalResult(int result) { modal_result_ = result; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Clicked();

  std::function<void()> on_click_;
  int modal_result_ = 0;
};

}  // namespace qt_platform

#pragma once

#include "qt_platform/button.h"
#include "qt_platform/form.h"
#include "qt_platform/image_sprite.h"

class QLabel;

// The about window: the author's line, a small picture and "OK".
class TForm4 final : public qt_platform::Form {
 public:
  explicit TForm4(QWidget* owner = nullptr);
  ~TForm4() override;

  QLabel* Label1;
  qt_platform::ImageSprite Image1;
  qt_platform::Button* Button1;
};

// Set and cleared as Form2 is (main_window.h).
extern TForm4* Form4;

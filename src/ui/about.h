#pragma once

#include "platform/button.h"
#include "platform/form.h"
#include "platform/image_control.h"

class QLabel;

// The about window: the author's line, a small picture and "OK".
class TForm4 final : public platform::Form {
 public:
  explicit TForm4(QWidget* owner = nullptr);
  ~TForm4() override;

  QLabel* Label1;
  platform::ImageControl Image1;
  platform::Button* Button1;
};

// Set and cleared as Form2 is (main_window.h).
extern TForm4* Form4;

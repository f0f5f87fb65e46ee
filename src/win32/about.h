#pragma once

#include "application.h"
#include "controls.h"
#include "form.h"

// The about window: the author's line, a small picture and "OK".
class TForm4 final : public win32::Form {
 public:
  explicit TForm4(const win32::Application& application);
  ~TForm4() override;

  win32::Label Label1;
  win32::ImageSprite Image1;
  win32::Button Button1;
};

// Set and cleared as Form2 is (main_window.h).
extern TForm4* Form4;

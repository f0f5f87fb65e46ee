#pragma once

#include "application.h"
#include "controls.h"
#include "form.h"
#include "scene/scene.h"
#include "scene/staged_scene.h"
#include "window_timer.h"

// The main window: the scene's sprites and timers, and the control panel.
class TForm2 final : public win32::Form {
 public:
  explicit TForm2(const win32::Application& application);
  ~TForm2() override;

  // Opens maximized, the first control of the tab order focused.
  void Show();
  scene::Scene& Scene() { return staged_.Scene(); }

 private:
  void Button5Click();
  void Button3Click();
  void Close();

  scene::StagedScene<win32::ImageSprite, win32::WindowTimer> staged_;

 public:
  // The panel and its children, made in this order: the tab order.
  win32::Panel Panel1;
  win32::Label Label1;
  win32::Button Button5;
  win32::Button Button1;
  win32::Button Button2;
  win32::SpinEdit SpinEdit1;
  win32::Button Button3;
};

// The program's windows: each set when its window is made and cleared when
// that window is destroyed.
extern TForm2* Form2;

#pragma once

#include <array>
#include <memory>

#include "platform/button.h"
#include "platform/form.h"
#include "platform/image_control.h"
#include "platform/panel.h"
#include "platform/spin_edit.h"
#include "platform/timer.h"
#include "scene/design.h"
#include "scene/scene.h"
#include "scene/staged_scene.h"

class QLabel;

// The main window: the scene's sprites and timers, and the control panel.
class TForm2 final : public platform::Form {
 public:
  TForm2();
  ~TForm2() override;

  platform::ImageControl& Sprite(scene::SpriteId id) { return staged_.Sprite(id); }
  platform::Timer& Timer(scene::TimerId id) { return staged_.Timer(id); }
  scene::Scene& Scene() { return staged_.Scene(); }

  platform::Panel* Panel1;
  QLabel* Label1;
  platform::Button* Button5;
  platform::Button* Button1;
  platform::Button* Button2;
  platform::SpinEdit* SpinEdit1;
  platform::Button* Button3;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreatePanel();
  void Button5Click();
  void Button3Click();

  scene::StagedScene<platform::ImageControl, platform::Timer> staged_;
};

// The program's windows: each set when its window is made and cleared when
// that window is destroyed, so neither ever points at a window that is gone.
extern TForm2* Form2;

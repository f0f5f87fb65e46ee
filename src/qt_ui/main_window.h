#pragma once

#include <array>
#include <memory>

#include "qt_platform/button.h"
#include "qt_platform/form.h"
#include "qt_platform/image_sprite.h"
#include "qt_platform/panel.h"
#include "qt_platform/spin_edit.h"
#include "qt_platform/timer.h"
#include "scene/design.h"
#include "scene/scene.h"
#include "scene/staged_scene.h"

class QLabel;

// The main window: the scene's sprites and timers, and the control panel.
class TForm2 final : public qt_platform::Form {
 public:
  TForm2();
  ~TForm2() override;

  qt_platform::ImageSprite& Sprite(scene::SpriteId id) { return staged_.Sprite(id); }
  qt_platform::Timer& Timer(scene::TimerId id) { return staged_.Timer(id); }
  scene::Scene& Scene() { return staged_.Scene(); }

  qt_platform::Panel* Panel1;
  QLabel* Label1;
  qt_platform::Button* Button5;
  qt_platform::Button* Button1;
  qt_platform::Button* Button2;
  qt_platform::SpinEdit* SpinEdit1;
  qt_platform::Button* Button3;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreatePanel();
  void Button5Click();
  void Button3Click();

  scene::StagedScene<qt_platform::ImageSprite, qt_platform::Timer> staged_;
};

// The program's windows: each set when its window is made and cleared when
// that window is destroyed, so neither ever points at a window that is gone.
extern TForm2* Form2;

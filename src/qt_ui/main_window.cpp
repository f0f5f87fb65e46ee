/*
 * Puts the main window together and connects its panel to the scene. The constructor applies the
 * design, builds the panel and then runs the scene's start-up; after that, clicks and speed
 * changes go straight to Scene, except for the about and exit buttons, which are handled here.
 */
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "about.h"
#include "design_controls.h"
#include "qt_platform/application.h"

TForm2* Form2 = nullptr;

using scene::ControlId;

TForm2::TForm2() : staged_(*this) {
  Form2 = this;
  qt_ui::ApplyDesign(*this, scene::kForm2Design);
  qt_ui::Describe(Sprite(scene::SpriteId::Image5), scene::kSceneSpoken);
  CreatePanel();

  // Comes last, once the window has its design and its panel.
  qt_platform::RunHandler([this] { Scene().FormCreate(); });
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::CreatePanel() {
  Panel1 = qt_ui::MakePanel(ControlId::Panel1, this);
  Label1 = qt_ui::MakeLabel(ControlId::Label1, Panel1);
  Button5 = qt_ui::MakeButton(ControlId::Button5, Panel1);
  Button1 = qt_ui::MakeButton(ControlId::Button1, Panel1);
  Button2 = qt_ui::MakeButton(ControlId::Button2, Panel1);
  SpinEdit1 = qt_ui::MakeSpinEdit(ControlId::SpinEdit1, Panel1);
  SpinEdit1->SetLabel(Label1);
  Button3 = qt_ui::MakeButton(ControlId::Button3, Panel1);

  qt_ui::SetTabOrder(scene::WindowId::Form2, true,
                     {{ControlId::Button5, Button5},
                      {ControlId::Button1, Button1},
                      {ControlId::Button2, Button2},
                      {ControlId::SpinEdit1, SpinEdit1},
                      {ControlId::Button3, Button3}});

  Button5->SetOnClick([this] { Button5Click(); });
  Button1->SetOnClick([this] { Scene().Button1Click(); });
  Button2->SetOnClick([this] { Scene().Button2Click(); });
  SpinEdit1->SetOnChange([this] { Scene().SpinEdit1Change(SpinEdit1->Value()); });
  Button3->SetOnClick([this] { Button3Click(); });
}

void TForm2::Button5Click() {
  // main creates Form4 after this window but before the event loop runs, so it is set by the time
  // a click arrives.
  Form4->ShowModal();
}

void TForm2::Button3Click() {
  // Goes through closeEvent, so the button and the window's own close control end the program the
  // same way.
  close();
}

// Closing the main window ends the program at once, whatever else is open.
void TForm2::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}

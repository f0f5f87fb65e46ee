/*
 * Builds the main window and its panel, and sends each control's notification either to the scene
 * or to the window's own handlers. Button3 and the close box both end in Close, which posts
 * WM_QUIT and leaves the window object standing.
 */
#include "main_window.h"

#include "about.h"

TForm2* Form2 = nullptr;

using scene::ControlId;

TForm2::TForm2(const win32::Application& application)
    : Form(application, scene::kForm2Design),
      staged_(*this, *this),
      Panel1(*this, ControlId::Panel1),
      Label1(*this, Panel1.Host(), ControlId::Label1),
      Button5(*this, Panel1.Host(), ControlId::Button5),
      Button1(*this, Panel1.Host(), ControlId::Button1),
      Button2(*this, Panel1.Host(), ControlId::Button2),
      SpinEdit1(*this, Panel1.Host(), ControlId::SpinEdit1),
      Button3(*this, Panel1.Host(), ControlId::Button3) {
  Form2 = this;
  SpinEdit1.SetLabel(Label1);
  scene::ApplySpinEdit1Design(SpinEdit1);
  Describe(staged_.Sprite(scene::SpriteId::Image5), scene::kSceneSpoken);
  Button5.SetOnClick([this] { Button5Click(); });
  Button1.SetOnClick([this] { Scene().Button1Click(); });
  Button2.SetOnClick([this] { Scene().Button2Click(); });
  SpinEdit1.SetOnChange([this] { Scene().SpinEdit1Change(SpinEdit1.Value()); });
  Button3.SetOnClick([this] { Button3Click(); });
  SetOnClose([this] { Close(); });

  // Comes last, when the controls exist and their handlers are set, so the scene starts on a
  // finished window.
  win32::RunHandler([this] { Scene().FormCreate(); });
}

TForm2::~TForm2() {
  // A pointer that meanwhile names another window is left alone.
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::Show() {
  ::ShowWindow(Handle(), SW_SHOWMAXIMIZED);
  ::SetFocus(Button5.Handle());
}

void TForm2::Button5Click() {
  // wWinMain makes TForm4 before the message loop starts.
  Form4->ShowModal();
}

void TForm2::Button3Click() {
  Close();
}

// Closing the main window ends the program at once, whatever else is open.
void TForm2::Close() {
  ::PostQuitMessage(0);
}

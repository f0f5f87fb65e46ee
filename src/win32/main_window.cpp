#include "main_window.h"

#include "about.h"

TForm2* Form2 = nullptr;

namespace {

using win32::FontStyle;

constexpr wchar_t kButtonFamily[] = L"Times New Roman";

}  // namespace

TForm2::TForm2(const win32::Application& application)
    : Form(application, L"У Лукоморья дуб зеленый...", {-4, -4, 1032, 746}),
      staged_(*this, *this),
      Panel1(*this, {168, 632, 609, 73}),
      Label1(*this, Panel1.Host(), L"скорость кошки", {328, 5, 0, 0}, Font(kButtonFamily, 19),
             true),
      Button5(*this, Panel1.Host(), L"ОБ АВТОРЕ", {16, 16, 97, 41},
              Font(kButtonFamily, 16, FontStyle::BoldItalic, RUSSIAN_CHARSET)),
      Button1(*this, Panel1.Host(), L"ПЕСНЯ", {128, 16, 73, 41},
              Font(kButtonFamily, 16, FontStyle::BoldItalic, RUSSIAN_CHARSET)),
      Button2(*this, Panel1.Host(), L"СКАЗКА", {216, 16, 73, 41},
              Font(kButtonFamily, 16, FontStyle::BoldItalic)),
      SpinEdit1(*this, Panel1.Host(), {368, 27, 57, 30}, Font(L"MS Sans Serif", 16), 8),
      Button3(*this, Panel1.Host(), L"ВЫХОД", {488, 16, 89, 41},
              Font(kButtonFamily, 16, FontStyle::BoldItalic, RUSSIAN_CHARSET)) {
  Form2 = this;
  SpinEdit1.SetLabel(Label1);
  Describe(staged_.Sprite(scene::SpriteId::Image5), L"Лукоморье",
           L"Дуб зеленый у моря, на дубе златая цепь. Кот сидит у дуба и по команде ходит по "
           L"тропинке, избушка на курьих ножках бродит по поляне, витязи один за другим выходят "
           L"из моря, на ветвях русалка.");
  Button5.SetOnClick([this] { Button5Click(); });
  Button1.SetOnClick([this] { Scene().Button1Click(); });
  Button2.SetOnClick([this] { Scene().Button2Click(); });
  SpinEdit1.SetOnChange([this] { Scene().SpinEdit1Change(SpinEdit1.Value()); });
  Button3.SetOnClick([this] { Button3Click(); });
  SetOnClose([this] { Close(); });

  win32::RunHandler([this] { Scene().FormCreate(); });
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::Show() {
  ::ShowWindow(Handle(), SW_SHOWMAXIMIZED);
  ::SetFocus(Button5.Handle());
}

void TForm2::Button5Click() {
  Form4->ShowModal();
}

void TForm2::Button3Click() {
  Close();
}

// Closing the main window ends the program at once, whatever else is open.
void TForm2::Close() {
  ::PostQuitMessage(0);
}

#include "about.h"

#include "picture/bmp_decoder.h"
#include "resources.h"

TForm4* Form4 = nullptr;

using win32::FontStyle;

TForm4::TForm4(const win32::Application& application)
    : Form(application, L"Об авторе", {379, 306, 329, 179}),
      Label1(*this, Handle(), L"Ольмарка 2007а", {8, 8, 289, 25},
             Font(L"Times New Roman", 19, FontStyle::Italic, RUSSIAN_CHARSET), false),
      Image1(*this, "Image1", 8, 40, 115, 91),
      Button1(*this, Handle(), L"OK", {168, 80, 121, 41}, Font(L"Monotype Corsiva", 20)) {
  Form4 = this;
  Image1.SetPicture(picture::DecodeBmp(resources::AboutPicture()));
  Describe(Image1, L"Рисунок", L"Дуб зеленый у моря с золотой цепью, у его подножия сидит кот.");
  Button1.SetModalResult(win32::mrOk);
}

TForm4::~TForm4() {
  if (Form4 == this) Form4 = nullptr;
}

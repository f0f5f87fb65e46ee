/*
 * Builds the whole window in its constructor: bounds, a text label, a decoded picture and one
 * button. The label and the button get the window as their Qt parent, which deletes them with it,
 * while Image1 is a member. Form4 points to the window from the start of the constructor body
 * until the destructor.
 */
#include "about.h"

#include <QLabel>

#include "picture/bmp_decoder.h"
#include "platform/fonts.h"
#include "resources.h"

TForm4* Form4 = nullptr;

using platform::DesignFont;
using platform::FontStyle;

TForm4::TForm4(QWidget* owner) : Form(owner), Image1(*this, "Image1", 8, 40, 115, 91) {
  Form4 = this;
  setWindowTitle(QStringLiteral("Об авторе"));
  setFont(DesignFont(QStringLiteral("Times New Roman"), 13, FontStyle::Italic));
  SetBounds(379, 306, 329, 179);

  Label1 = new QLabel(QStringLiteral("Ольмарка 2007а"), this);
  Label1->setFont(DesignFont(QStringLiteral("Times New Roman"), 19, FontStyle::Italic));
  Label1->setGeometry(8, 8, 289, 25);
  // A QLabel paints this background only with auto-fill on, so the two calls belong together.
  Label1->setBackgroundRole(QPalette::Button);
  Label1->setAutoFillBackground(true);

  Image1.SetPicture(picture::DecodeBmp(resources::AboutPicture()));
  Image1.SetAccessibleName(QStringLiteral("Рисунок"));
  Image1.SetAccessibleDescription(
      QStringLiteral("Дуб зеленый у моря с золотой цепью, у его подножия сидит кот."));

  Button1 = new platform::Button(QStringLiteral("OK"), this);
  Button1->setFont(DesignFont(QStringLiteral("Monotype Corsiva"), 20));
  Button1->setGeometry(168, 80, 121, 41);
  Button1->SetModalResult(platform::mrOk);
}

TForm4::~TForm4() {
  // Cleared only while it still points here, so a window made later keeps its own entry.
  if (Form4 == this) Form4 = nullptr;
}

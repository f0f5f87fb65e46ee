/*
 * Builds the about window from its design rows, decodes the built-in picture into Image1, and
 * keeps Form4 pointing at the window while it lives.
 */
#include "about.h"

#include <QLabel>
#include <string>

#include "design_controls.h"
#include "picture/bmp_decoder.h"
#include "picture/resources.h"

TForm4* Form4 = nullptr;

using scene::ControlId;

namespace {

constexpr scene::ControlDesign kImage1 = scene::DesignOf(ControlId::Form4Image1);

}  // namespace

TForm4::TForm4(QWidget* owner)
    : Form(owner),
      Image1(*this, std::string(kImage1.name), kImage1.place.left, kImage1.place.top,
             kImage1.place.width, kImage1.place.height) {
  Form4 = this;
  qt_ui::ApplyDesign(*this, scene::kForm4Design);
  Label1 = qt_ui::MakeLabel(ControlId::Form4Label1, this);
  Image1.SetPicture(picture::DecodeBmp(resources::AboutPicture()));
  qt_ui::Describe(Image1, scene::kAboutPictureSpoken);
  Button1 = qt_ui::MakeButton(ControlId::Form4Button1, this);
}

TForm4::~TForm4() {
  // Another instance may have taken over Form4 since; its pointer is then left alone.
  if (Form4 == this) Form4 = nullptr;
}

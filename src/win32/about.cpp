/*
 * Builds the about window from the design's rows, the form first and then its label, picture and
 * button, and points the global Form4 at it for its lifetime.
 */
#include "about.h"

#include <string>

#include "picture/bmp_decoder.h"
#include "picture/resources.h"

TForm4* Form4 = nullptr;

using scene::ControlId;

namespace {

constexpr scene::ControlDesign kImage1 = scene::DesignOf(ControlId::Form4Image1);

}  // namespace

TForm4::TForm4(const win32::Application& application)
    : Form(application, scene::kForm4Design),
      Label1(*this, Handle(), ControlId::Form4Label1),
      Image1(*this, std::string(kImage1.name), kImage1.place.left, kImage1.place.top,
             kImage1.place.width, kImage1.place.height),
      Button1(*this, Handle(), ControlId::Form4Button1) {
  Form4 = this;
  Image1.SetPicture(picture::DecodeBmp(resources::AboutPicture()));
  Describe(Image1, scene::kAboutPictureSpoken);
}

TForm4::~TForm4() {
  // A later window may have taken the pointer over, so it is cleared only by its current holder.
  if (Form4 == this) Form4 = nullptr;
}

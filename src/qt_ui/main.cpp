#include "about.h"
#include "main_window.h"
#include "picture/bmp_decoder.h"
#include "picture/resources.h"
#include "qt_platform/application.h"
#include "stage/error_box.h"

int main(int argc, char** argv) {
  qt_platform::Application application(argc, argv);
  application.SetTitle(QString::fromUtf8(stage::kTitle));
  application.SetIcon(picture::DecodeBmp(resources::IconPicture()));
  TForm2 form2;
  TForm4 form4(&form2);
  return application.Run(form2);
}

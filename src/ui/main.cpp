#include "about.h"
#include "main_window.h"
#include "platform/application.h"
#include "platform/bmp_decoder.h"
#include "resources.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  application.SetTitle(QStringLiteral("ORMI"));
  application.SetIcon(platform::DecodeBmp(resources::IconPicture()));
  TForm2 form2;
  TForm4 form4(&form2);
  return application.Run(form2);
}

/*
 * Sets the application's title and icon, makes both windows and runs the event loop on the main
 * one.
 */
#include "about.h"
#include "main_window.h"
#include "picture/bmp_decoder.h"
#include "platform/application.h"
#include "picture/resources.h"
#include "stage/error_box.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  application.SetTitle(QString::fromUtf8(stage::kTitle));
  application.SetIcon(picture::DecodeBmp(resources::IconPicture()));
  TForm2 form2;
  // Made after form2, its owner, and therefore destroyed before it.
  TForm4 form4(&form2);
  return application.Run(form2);
}

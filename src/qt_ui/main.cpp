/*
 * Starts the application with its title and icon, creates both windows and runs until the main one
 * ends it.
 */
#include <string>
#include <utility>
#include <vector>

#include "about.h"
#include "main_window.h"
#include "picture/bmp_decoder.h"
#include "picture/resources.h"
#include "qt_platform/application.h"
#include "scene/design.h"
#include "stage/error_box.h"

int main(int argc, char** argv) {
  // The main window's start-up loads, read while Qt starts.
  std::vector<std::string> loads;
  // Keeps the table's order, the one in which FormCreate loads the pictures.
  for (const scene::PictureLoad& load : scene::kPictureLoads) loads.emplace_back(load.file);
  qt_platform::Application application(argc, argv, std::move(loads));
  application.SetTitle(QString::fromUtf8(stage::kTitle));
  application.SetIcon(picture::DecodeBmp(resources::IconPicture()));
  TForm2 form2;
  // Declared after form2, so it is destroyed first, while its owner still exists.
  TForm4 form4(&form2);
  return application.Run(form2);
}

// The Windows program: the application, its main window with the scene, the
// hidden about window, and the message loop until the main window closes.
#include <windows.h>

#include <commctrl.h>

#include "about.h"
#include "application.h"
#include "main_window.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  ::InitCommonControlsEx(&controls);
  win32::Application application;
  TForm2 form2(application);
  TForm4 form4(application);
  if (!application.Closed()) form2.Show();
  return win32::RunMessageLoop();
}

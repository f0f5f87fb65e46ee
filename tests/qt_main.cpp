// Runs a test program's tests inside a Qt application, on the offscreen
// platform unless the environment names another.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "qt_platform/accessibility.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // with_x11 asks for xcb
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  qt_platform::InstallAccessibility();
  return RUN_ALL_TESTS();
}

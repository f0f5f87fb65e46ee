#pragma once

namespace qt_platform {

// Makes the program's own controls known to assistive technology (AT-SPI on
// Linux): a form's image controls that carry an accessible name appear among
// its children as pictures, and a spin edit as a spin box named by its label.
// Call once the application object exists.
void InstallAccessibility();

}  // namespace qt_platform

#pragma once

#include <QFont>
#include <QString>
#include <thread>

namespace qt_platform {

enum class FontStyle { Regular, Italic, Bold, BoldItalic };

// A font by family and character height in pixels, as the windows' design
// gives them. A design family that is not installed gives way to the first
// installed of its stand-ins, metric-compatible or look-alike fonts that the
// set-up installs; with none of them either, Qt substitutes as it will.
QFont DesignFont(const QString& family, int pixel_height, FontStyle style = FontStyle::Regular);

// Loads fontconfig's configuration and font caches, which Qt's font database
// loads when the first font is asked for, on a thread of its own: started
// before Qt's own start and joined after it, it takes that load off the main
// thread (start-up row of bench/results.md).
std::thread LoadFontConfigurationAside();

}  // namespace qt_platform

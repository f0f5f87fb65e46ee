#pragma once

#include <QFont>
#include <QString>

namespace qt_platform {

enum class FontStyle { Regular, Italic, Bold, BoldItalic };

// A font by family and character height in pixels, as the windows' design
// gives them. A design family that is not installed gives way to the first
// installed of its stand-ins, metric-compatible or look-alike fonts that the
// set-up installs; with none of them either, Qt substitutes as it will.
QFont DesignFont(const QString& family, int pixel_height, FontStyle style = FontStyle::Regular);

}  // namespace qt_platform

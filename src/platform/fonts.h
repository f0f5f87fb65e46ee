#pragma once

#include <QFont>
#include <QString>

namespace platform {

enum class FontStyle { Regular, Italic, Bold, BoldItalic };

// A font by family and character height in pixels, as the windows' design
// gives them. Families missing here are substituted (see InstallFontSubstitutes).
QFont DesignFont(const QString& family, int pixel_height, FontStyle style = FontStyle::Regular);

// Maps the design's font families to metric-compatible or look-alike fonts
// that the set-up installs.
void InstallFontSubstitutes();

}  // namespace platform

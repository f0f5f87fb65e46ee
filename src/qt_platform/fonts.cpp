#include "fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <array>

namespace qt_platform {
namespace {

struct FontStandIn {
  const char* family;
  std::array<const char*, 2> stand_ins;  // in order of preference
};

constexpr std::array<FontStandIn, 3> kFontStandIns{{
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Monotype Corsiva", {"Z003", "Liberation Serif"}},
}};

// The database lists a family found at several foundries once for each, as
// "Family [foundry]".
QStringList InstalledFamilies() {
  QStringList families = QFontDatabase::families();
  for (QString& family : families) {
    const qsizetype foundry = family.indexOf(QStringLiteral(" ["));
    if (foundry > 0) family.truncate(foundry);
  }
  return families;
}

// The font asks for an installed family by its own name: Qt looks a missing
// family up through fontconfig, which sorts every installed font against it,
// before it tries any substitute (start-up row of bench/results.md).
QString InstalledFamilyFor(const QString& family) {
  const QStringList installed = InstalledFamilies();
  if (installed.contains(family)) return family;
  for (const FontStandIn& font : kFontStandIns) {
    if (family != QLatin1String(font.family)) continue;
    for (const char* stand_in : font.stand_ins) {
      if (installed.contains(QLatin1String(stand_in))) return QString::fromLatin1(stand_in);
    }
  }
  return family;
}

}  // namespace

QFont DesignFont(const QString& family, int pixel_height, FontStyle style) {
  QFont font(InstalledFamilyFor(family));
  font.setPixelSize(pixel_height);
  font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
  font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
  return font;
}

std::thread LoadFontConfigurationAside() {
  return std::thread([] { FcInit(); });
}

}  // namespace qt_platform

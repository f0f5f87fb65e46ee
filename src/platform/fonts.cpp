#include "fonts.h"

#include <qpa/qplatformfontdatabase.h>

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <array>

namespace platform {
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

}  // namespace

QFont DesignFont(const QString& family, int pixel_height, FontStyle style) {
  QFont font(family);
  font.setPixelSize(pixel_height);
  font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
  font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
  return font;
}

// An installed stand-in becomes another name of its family, so a lookup finds
// it at once; a substitute would be found only after fontconfig has sorted
// every installed font against the missing family, once for each style and
// script. With no stand-in installed, the substitutes say where to look.
void InstallFontSubstitutes() {
  const QStringList installed = InstalledFamilies();
  for (const FontStandIn& font : kFontStandIns) {
    const QString family = QString::fromLatin1(font.family);
    QStringList stand_ins;
    for (const char* stand_in : font.stand_ins) stand_ins.push_back(QString::fromLatin1(stand_in));
    const auto present = std::find_if(stand_ins.begin(), stand_ins.end(), [&](const QString& name) {
      return installed.contains(name);
    });
    if (present != stand_ins.end()) {
      QPlatformFontDatabase::registerAliasToFontFamily(*present, family);
    } else {
      QFont::insertSubstitutions(family, stand_ins);
    }
  }
}

}  // namespace platform

#include "fonts.h"

#include <QStringList>

namespace platform {

QFont DesignFont(const QString& family, int pixel_height, FontStyle style) {
  QFont font(family);
  font.setPixelSize(pixel_height);
  font.setBold(style == FontStyle::Bold || style == FontStyle::BoldItalic);
  font.setItalic(style == FontStyle::Italic || style == FontStyle::BoldItalic);
  return font;
}

void InstallFontSubstitutes() {
  QFont::insertSubstitutions(
      QStringLiteral("Times New Roman"),
      QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(
      QStringLiteral("Monotype Corsiva"),
      QStringList{QStringLiteral("Z003"), QStringLiteral("Liberation Serif")});
}

}  // namespace platform

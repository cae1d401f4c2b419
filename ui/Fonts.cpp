#include "Fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace zel {

namespace {

const QString kStandIn = QStringLiteral("Liberation Sans");

}  // namespace

void MapDesignFonts()
{
    // A substitute is used only when the family itself is not installed.
    for (const char* family : {"Arial", "MS Sans Serif"}) {
        const QString name = QString::fromLatin1(family);
        if (!QFont::substitutes(name).contains(kStandIn))
            QFont::insertSubstitution(name, kStandIn);
    }
}

QFont DialogFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    QFont font(family);
    font.setPixelSize(11);
    // The layout's label widths are the bitmap font's; Liberation Sans at
    // 11 pixels sets the same texts about 5% wider.
    if (!QFontDatabase::hasFamily(family))
        font.setStretch(95);
    return font;
}

QFont ArialPixels(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace zel

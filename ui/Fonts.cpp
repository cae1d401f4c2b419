#include "Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>

namespace zel {

namespace {

// Arial's own metrics, which fontconfig's metric-compatible families share
// (in its order of preference): the same widths and the same height.
constexpr const char* kMetricCompatible[] = {"Liberation Sans", "Arimo", "Albany AMT", "Albany"};

// Text like the windows' own, and how wide Arial sets it at 100 pixels,
// regular and bold (measured in Liberation Sans), and Arial's height
// (ascent and descent) per pixel of size.
const char kSample[] = "Move the joystick left or right and press any fire button to shoot. Folder where the games are stored";
constexpr double kArialSampleWidth[2] = {4390.7, 4744.8};
constexpr double kArialHeight = 1.117;

struct StandIn {
    QString family;
    // Not metric-compatible: each size is fitted (Fit).
    bool fitted = false;
};

StandIn& TheStandIn()
{
    static StandIn standIn;
    return standIn;
}

struct Fit {
    int pixels;
    int stretch;
};

// The size, at most `pixels`, at which the stand-in is no taller than Arial
// at `pixels`, and the stretch (at most 100%) at which it then sets text no
// wider.
Fit FitFor(int pixels, bool bold)
{
    static std::map<std::pair<int, bool>, Fit> fits;
    const auto known = fits.find({pixels, bold});
    if (known != fits.end())
        return known->second;
    QFont font(TheStandIn().family);
    font.setBold(bold);
    const int height = qRound(pixels * kArialHeight);
    int size = pixels;
    for (; size > 1; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= height)
            break;
    }
    font.setPixelSize(size);
    const double width = QFontMetricsF(font).horizontalAdvance(QString::fromLatin1(kSample));
    const double arial = kArialSampleWidth[bold ? 1 : 0] * pixels / 100.0;
    const int stretch = width > arial ? static_cast<int>(100.0 * arial / width) : 100;
    return fits[{pixels, bold}] = {size, std::max(stretch, 1)};
}

}  // namespace

void MapDesignFonts()
{
    StandIn& standIn = TheStandIn();
    standIn = {};
    for (const char* family : kMetricCompatible) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            standIn.family = QString::fromLatin1(family);
            break;
        }
    }
    if (standIn.family.isEmpty()) {
        // None there: what the system itself would draw for Arial (on Linux
        // fontconfig's choice, such as DejaVu Sans or Nimbus Sans), fitted.
        standIn.family = QFontInfo(QFont(QStringLiteral("Arial"))).family();
        // "Nimbus Sans [UKWN]": the foundry is no part of a substitute's name.
        if (const auto bracket = standIn.family.indexOf(QStringLiteral(" [")); bracket > 0)
            standIn.family.truncate(bracket);
        standIn.fitted = !QFontDatabase::hasFamily(QStringLiteral("Arial"));
    }
    // A substitute is used only when the family itself is not installed.
    for (const char* family : {"Arial", "MS Sans Serif"}) {
        const QString name = QString::fromLatin1(family);
        if (!QFont::substitutes(name).contains(standIn.family))
            QFont::insertSubstitution(name, standIn.family);
    }
}

QFont DialogFont()
{
    const QString family = QStringLiteral("MS Sans Serif");
    QFont font(family);
    font.setPixelSize(11);
    if (QFontDatabase::hasFamily(family))
        return font;
    // The layout's label widths are the bitmap font's; Arial at 11 pixels
    // sets the same texts about 5% wider.
    int stretch = 95;
    if (TheStandIn().fitted) {
        const Fit fit = FitFor(11, false);
        font.setPixelSize(fit.pixels);
        stretch = stretch * fit.stretch / 100;
    }
    font.setStretch(stretch);
    return font;
}

QFont ArialPixels(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    if (TheStandIn().fitted) {
        const Fit fit = FitFor(pixels, bold);
        font.setPixelSize(fit.pixels);
        font.setStretch(fit.stretch);
    }
    return font;
}

}  // namespace zel

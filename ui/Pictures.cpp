// The compiled-in pictures. Files come from tools/gen_assets.py; each is
// decoded once and then served from QPixmapCache, so moving through the list
// never touches the decoder again.
#include "ui/Pictures.h"

#include "core/Catalogue.h"

#include <QBitmap>
#include <QColor>
#include <QImage>
#include <QPixmapCache>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

// Q_INIT_RESOURCE declares the resource's init function at global scope, so
// this must stay outside any namespace. Calling it keeps the linker from
// dropping the resources of our static library.
static void InitAssetResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(assets);
        // Room for every screenshot plus the window pictures (about 9 MB
        // decoded), so the cache never evicts them while the program runs.
        if (QPixmapCache::cacheLimit() < 24 * 1024)
            QPixmapCache::setCacheLimit(24 * 1024);
        return true;
    }();
    (void)done;
}

namespace zel {
namespace {

constexpr std::array<std::string_view, 6> kGlyphNames = {
    "emulation", "exit", "interface", "funnymu", "userguide", "folder",
};

// Where the logo's cartridge motif sits (LOGO_MOTIF_RECT in tools/assetgen/emblems.py).
constexpr QRect kLogoMotifRect(8, 8, 82, 82);

template <class List>
bool Contains(const List& list, std::string_view name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The built-in catalogue's picture identifiers: any other text, a path among
// them, names no picture.
bool IsScreenshotIdentifier(std::string_view id)
{
    static const std::vector<std::string_view> ids = BuiltInCatalogue().ScreenshotIds();
    return Contains(ids, id);
}

// BMP at these depths has no alpha: the old toolbar convention makes the
// colour of the bottom-left pixel transparent.
QPixmap KeyedOutBottomLeft(const QImage& source)
{
    QPixmap pixmap = QPixmap::fromImage(source);
    if (source.isNull())
        return pixmap;
    pixmap.setMask(pixmap.createMaskFromColor(QColor::fromRgba(source.pixel(0, source.height() - 1)), Qt::MaskInColor));
    return pixmap;
}

enum class Transparency { None, BottomLeftKey };

QPixmap Load(const QString& path, Transparency transparency = Transparency::None)
{
    InitAssetResources();
    const QString cacheKey =
        (transparency == Transparency::None ? QStringLiteral("zel:") : QStringLiteral("zel-keyed:")) + path;
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap))
        return pixmap;
    QImage image(path);
    if (image.isNull())
        return {};
    pixmap = transparency == Transparency::BottomLeftKey ? KeyedOutBottomLeft(image) : QPixmap::fromImage(image);
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

QPixmap LogoMotif()
{
    InitAssetResources();
    const QString cacheKey = QStringLiteral("zel:logo-motif");
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey, &pixmap))
        return pixmap;
    const QImage logo(QStringLiteral(":/logo.bmp"));
    if (logo.isNull())
        return {};
    // The motif avoids pure white, so keying out the corner leaves only the
    // logo's white background transparent.
    pixmap = KeyedOutBottomLeft(logo.copy(kLogoMotifRect));
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

}  // namespace

QPixmap ScreenshotPicture(std::string_view id)
{
    if (!IsScreenshotIdentifier(id))
        return {};
    const QString name = QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
    return Load(QStringLiteral(":/screenshots/%1.bmp").arg(name));
}

QPixmap BackgroundPicture()
{
    return Load(QStringLiteral(":/background.bmp"));
}

QPixmap LogoPicture()
{
    return Load(QStringLiteral(":/logo.bmp"));
}

QIcon WindowIcon()
{
    // The 16-colour variants exist for the Windows .ico; Qt always draws in
    // true colour, so the 256-colour ones serve here.
    QIcon icon;
    icon.addPixmap(Load(QStringLiteral(":/icons/icon16_8bpp.bmp"), Transparency::BottomLeftKey));
    icon.addPixmap(Load(QStringLiteral(":/icons/icon32_8bpp.bmp"), Transparency::BottomLeftKey));
    const QPixmap motif = LogoMotif();
    if (!motif.isNull())
        icon.addPixmap(motif);
    return icon;
}

QIcon Glyph(const std::string& name)
{
    if (!Contains(kGlyphNames, name))
        return {};
    const QPixmap pixmap =
        Load(QStringLiteral(":/glyphs/%1.bmp").arg(QString::fromStdString(name)), Transparency::BottomLeftKey);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace zel

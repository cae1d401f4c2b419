// The compiled-in pictures: every catalogue identifier resolves, and the files
// keep the sizes and colour depths the windows are laid out for.
#include <QByteArray>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Catalogue.h"
#include "ui/Pictures.h"

namespace {

// Checks the compiled-in pictures twice over: as raw BMP bytes in the Qt resources and as the
// pixmaps and icons that the zel accessors return. ReadBmpHeader parses a file's header straight
// from its bytes, so depth and compression are seen as stored, before Qt converts anything, and
// ExpectBmp compares them with the expected values. The fixture touches one accessor first,
// because the `:/` paths can be opened only once the resources are registered.
struct BmpHeader {
    bool valid = false;
    qint64 fileSize = 0;       // bytes actually stored in the resource
    quint32 declaredSize = 0;  // bfSize
    qint32 width = 0;
    qint32 height = 0;  // positive: rows stored bottom-up
    int bitsPerPixel = 0;
    quint32 compression = 0;
};

BmpHeader ReadBmpHeader(const QString& path)
{
    BmpHeader h;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return h;
    const QByteArray d = file.readAll();
    // The size test comes before any field is read: 54 bytes cover the 14-byte file header and the
    // 40-byte info header, so the reads below, up to offset 33, stay inside the data. A missing,
    // short or foreign file leaves `valid` false.
    if (d.size() < 54 || !d.startsWith("BM"))
        return h;
    const auto* p = reinterpret_cast<const uchar*>(d.constData());
    h.valid = true;
    h.fileSize = d.size();
    // BMP fields are little-endian and not all aligned (the size sits at offset 2), so they are
    // read from bytes instead of through a struct laid over the data.
    h.declaredSize = qFromLittleEndian<quint32>(p + 2);
    h.width = qFromLittleEndian<qint32>(p + 18);
    h.height = qFromLittleEndian<qint32>(p + 22);
    h.bitsPerPixel = qFromLittleEndian<quint16>(p + 28);
    h.compression = qFromLittleEndian<quint32>(p + 30);
    return h;
}

// A negative `size` skips the exact length check. The ASSERT leaves only this helper, so the
// calling test goes on to its next check.
void ExpectBmp(const QString& path, int width, int height, int bitsPerPixel, qint64 size = -1)
{
    SCOPED_TRACE(path.toStdString());
    const BmpHeader h = ReadBmpHeader(path);
    ASSERT_TRUE(h.valid);
    EXPECT_EQ(h.width, width);
    EXPECT_EQ(h.height, height);
    EXPECT_EQ(h.bitsPerPixel, bitsPerPixel);
    EXPECT_EQ(h.compression, 0u);
    // The length in the header must match the bytes stored, which catches a file cut short or
    // padded.
    EXPECT_EQ(h.declaredSize, h.fileSize);
    if (size >= 0) {
        EXPECT_EQ(h.fileSize, size);
    }
}

class PicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Any accessor registers the compiled-in resources that QFile reads below.
        zel::LogoPicture();
    }
    const std::span<const zel::CatalogueEntry> data = zel::BuiltInCatalogue().Entries();
};

TEST_F(PicturesTest, EveryCatalogueScreenshotLoadsWithItsDepthAndSize)
{
    const std::vector<std::string_view> ids = zel::BuiltInCatalogue().ScreenshotIds();
    ASSERT_EQ(ids.size(), 36u);
    std::set<std::string_view> twoColour;
    // These are entry numbers counted from 1, hence the `- 1`: entry 4 is data[3].
    for (int entry : {4, 5, 6, 11, 31, 32})
        twoColour.insert(data[static_cast<std::size_t>(entry - 1)].screenshot);
    // The set merges equal identifiers, so six members prove that the six entries name six
    // different pictures.
    ASSERT_EQ(twoColour.size(), 6u);

    for (const std::string_view id : ids) {
        SCOPED_TRACE(id);
        const QPixmap picture = zel::ScreenshotPicture(id);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(256, 192));
        const bool mono = twoColour.count(id) > 0;
        // The sizes follow from 54 header bytes, 4 bytes per palette colour and the rows. With 1
        // bit per pixel: 54 + 2*4 + 32*192 = 6206; with 4 bits: 54 + 16*4 + 128*192 = 24694.
        ExpectBmp(QStringLiteral(":/screenshots/%1.bmp").arg(QString::fromStdString(std::string(id))), 256, 192,
                  mono ? 1 : 4, mono ? 6206 : 24694);
    }
}

TEST_F(PicturesTest, ScreenshotsComeFromTheCacheAndSharedIdentifiersShareThePicture)
{
    // Entries 20 and 21 name the same picture; a row switch must not decode again.
    ASSERT_EQ(data[19].screenshot, data[20].screenshot);
    const QPixmap first = zel::ScreenshotPicture(data[19].screenshot);
    const QPixmap again = zel::ScreenshotPicture(data[20].screenshot);
    ASSERT_FALSE(first.isNull());
    // Copies of one QPixmap share a cache key, while a second decode would get a new one even for
    // equal pixels. Comparing keys therefore proves reuse, which comparing images could not.
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    EXPECT_NE(first.cacheKey(), zel::ScreenshotPicture(data[21].screenshot).cacheKey());
}

TEST_F(PicturesTest, UnknownIdentifiersGiveNoPicture)
{
    // Among these are near misses: a real name in the wrong case, a path climbing out of the
    // screenshots folder, and a name that already carries its extension.
    for (const char* id : {"", "Empty", "Nothing", "tennis", "../logo", "Tennis.bmp"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(zel::ScreenshotPicture(id).isNull());
    }
}

TEST_F(PicturesTest, BackgroundAndLogoHaveTheirWindowSizes)
{
    EXPECT_EQ(zel::BackgroundPicture().size(), QSize(700, 370));
    EXPECT_EQ(zel::LogoPicture().size(), QSize(320, 98));
    ExpectBmp(QStringLiteral(":/background.bmp"), 700, 370, 4);
    ExpectBmp(QStringLiteral(":/logo.bmp"), 320, 98, 8);
    // The splash window is white: the logo's corners must match it.
    const QImage logo = zel::LogoPicture().toImage();
    // The mask drops the alpha byte, so an opaque white 0xFFFFFFFF compares as 0xFFFFFF.
    EXPECT_EQ(logo.pixel(0, 0) & RGB_MASK, 0xFFFFFFu);
    EXPECT_EQ(logo.pixel(319, 97) & RGB_MASK, 0xFFFFFFu);
}

TEST_F(PicturesTest, GlyphsAre16PixelsWithTheirDepthAndATransparentBackground)
{
    const struct {
        const char* name;
        int bitsPerPixel;
    } glyphs[] = {{"emulation", 4}, {"exit", 1}, {"interface", 4},
                  {"funnymu", 8},   {"userguide", 8}, {"folder", 4}};
    for (const auto& g : glyphs) {
        SCOPED_TRACE(g.name);
        ExpectBmp(QStringLiteral(":/glyphs/%1.bmp").arg(QLatin1String(g.name)), 16, 16, g.bitsPerPixel);
        const QIcon icon = zel::Glyph(g.name);
        ASSERT_FALSE(icon.isNull());
        const QImage image = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(16, 16));
        // Row 15 is the lowest of the 16, so this is the bottom-left pixel; the size check above
        // keeps the read in range.
        EXPECT_EQ(qAlpha(image.pixel(0, 15)), 0) << "bottom-left colour must be keyed out";
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        // Counts only fully opaque pixels out of 256, so keying that wiped out the drawing along
        // with its background would fail here.
        EXPECT_GE(opaque, 20) << "the drawing itself must stay visible";
    }
    EXPECT_TRUE(zel::Glyph("missing").isNull());
    EXPECT_TRUE(zel::Glyph("").isNull());
}

TEST_F(PicturesTest, WindowIconOffersBothSmallSizesAndALargerOne)
{
    const struct {
        const char* file;
        int size;
        int bitsPerPixel;
    } icons[] = {{"icon16_4bpp", 16, 4}, {"icon16_8bpp", 16, 8}, {"icon32_4bpp", 32, 4}, {"icon32_8bpp", 32, 8}};
    for (const auto& i : icons)
        ExpectBmp(QStringLiteral(":/icons/%1.bmp").arg(QLatin1String(i.file)), i.size, i.size, i.bitsPerPixel);

    const QList<QSize> sizes = zel::WindowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    // None of the four files above is wider than 32, so this size has to be offered in addition to
    // theirs.
    EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [](const QSize& s) { return s.width() >= 64; }));
    const QImage small = zel::WindowIcon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(small.pixel(0, 15)), 0);
}

}  // namespace
